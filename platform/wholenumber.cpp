#include "platform/wholenumber.h"

namespace platform {

namespace {

int hexDigit(char16_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<quint32> parseHexPattern(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (const QChar ch : digits) {
        const int d = hexDigit(ch.unicode());
        if (d < 0)
            return std::nullopt;
        if (significant > 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | quint32(d);
    }
    return value;
}

// The magnitude, as long as it can still fit with a minus sign.
std::optional<quint32> parseDecimalMagnitude(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar ch : digits) {
        const char16_t c = ch.unicode();
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 2147483648ull)
            return std::nullopt;
    }
    return quint32(value);
}

} // namespace

std::optional<qint32> parseWholeNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    const QStringView rest = text.mid(i);

    qsizetype prefix = 0;
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        prefix = 1;
    else if (rest.startsWith(u"0x") || rest.startsWith(u"0X"))
        prefix = 2;

    if (prefix > 0) {
        const std::optional<quint32> pattern = parseHexPattern(rest.mid(prefix));
        if (!pattern)
            return std::nullopt;
        // Unsigned arithmetic: the minus sign negates the pattern modulo 2^32.
        return qint32(negative ? 0u - *pattern : *pattern);
    }

    const std::optional<quint32> magnitude = parseDecimalMagnitude(rest);
    if (!magnitude || (!negative && *magnitude > 2147483647u))
        return std::nullopt;
    return qint32(negative ? 0u - *magnitude : *magnitude);
}

} // namespace platform
