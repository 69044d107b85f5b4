#include "markup/displayformat.h"

#include "markup/quickinserts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace markup {

namespace {

// Longest run of digits a stored number may have; a dBASE field holds 255.
constexpr int kMostDigits = 320;
constexpr int kMostDecimals = 64;
// The significant digits a double holds.
constexpr int kDoubleDigits = 17;
// The most zeros a double written out has beside its digits: the largest
// has 292 before the point, the smallest 323 after it.
constexpr int kShortestRoom = 330;

bool isPadding(char c)
{
    return c == ' ' || c == '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

DisplayFormat::DisplayFormat(const QLocale &locale)
    : locale_(locale)
    , dates_(locale, locale.dateFormat(QLocale::ShortFormat), DateTimeFormatter::Kind::Date)
    , times_(locale, longTimeFormat(locale), DateTimeFormatter::Kind::Time)
    , decimalPoint_(locale.decimalPoint())
    , minus_(locale.negativeSign())
{
    locale_.setNumberOptions(locale_.numberOptions() | QLocale::OmitGroupSeparator);
    for (int d = 0; d < 10; ++d) {
        digits_[d] = locale_.toString(d);
        latinDigits_ = latinDigits_ && digits_[d] == QString(QLatin1Char(char('0' + d)));
    }
    oneCharacterSymbols_ = latinDigits_ && minus_.size() == 1 && decimalPoint_.size() == 1;
}

bool DisplayFormat::appendDecimal(QString &out, QByteArrayView text, int decimals) const
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isPadding(text[begin]))
        ++begin;
    while (end > begin && isPadding(text[end - 1]))
        --end;
    const char *p = text.data() + begin;
    const char *const stop = text.data() + end;
    bool negative = false;
    if (p < stop && (*p == '-' || *p == '+'))
        negative = *p++ == '-';

    // The digits, whole part then fraction, one after the other; a spare
    // place in front for a carry of the rounding.
    char digits[kMostDigits + kMostDecimals + 2];
    char *const first = digits + 1;
    int whole = 0, count = 0;
    for (; p < stop && isDigit(*p); ++p, ++whole)
        if (count < kMostDigits)
            first[count++] = *p;
    if (p < stop && *p == '.')
        for (++p; p < stop && isDigit(*p); ++p)
            if (count < kMostDigits)
                first[count++] = *p;
    if (count == 0)
        return false;
    if (p < stop) {
        // An exponent goes through floating point; anything else is no number.
        if (*p != 'e' && *p != 'E')
            return false;
        bool ok = false;
        const double value = QByteArrayView(text.data() + begin, end - begin).toByteArray().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return false;
        // With the stored digits only: written out in full, 1e308 would be
        // 309 digits its field never held, most of them not the value's.
        int significant = count;
        for (int i = 0; i < count && first[i] == '0'; ++i)
            --significant;
        out += locale_.toString(value, 'g', qBound(1, significant, kDoubleDigits));
        return true;
    }
    if (whole > kMostDigits)
        return false;

    decimals = qBound(0, decimals, kMostDecimals);
    char *start = first;
    int length = qMin(count, whole + decimals);
    if (count > whole + decimals && first[length] >= '5') {
        int i = length - 1;
        for (; i >= 0 && first[i] == '9'; --i)
            first[i] = '0';
        if (i >= 0) {
            ++first[i];
        } else {
            *--start = '1';
            ++whole;
            ++length;
        }
    }
    while (length < whole + decimals)
        start[length++] = '0';
    int lead = 0;
    while (lead < whole - 1 && start[lead] == '0')
        ++lead;
    bool zero = true;
    for (int i = 0; i < length; ++i)
        zero = zero && start[i] == '0';
    if (whole == 0) {
        // ".5": the whole part is a zero.
        *--start = '0';
        whole = 1;
        ++length;
    }

    char written[kMostDigits + kMostDecimals + 4];
    qsizetype n = 0;
    if (negative && !zero)
        written[n++] = '-';
    std::memcpy(written + n, start + lead, size_t(whole - lead));
    n += whole - lead;
    if (decimals > 0) {
        written[n++] = '.';
        std::memcpy(written + n, start + whole, size_t(decimals));
        n += decimals;
    }
    appendWritten(out, written, n);
    return true;
}

void DisplayFormat::appendInteger(QString &out, qint64 value) const
{
    if (!latinDigits_ || minus_ != QLatin1String("-")) {
        out += locale_.toString(value);
        return;
    }
    char digits[24];
    int n = 0;
    quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    do {
        digits[sizeof digits - 1 - n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0)
        digits[sizeof digits - 1 - n++] = '-';
    out += QLatin1StringView(digits + sizeof digits - n, n);
}

void DisplayFormat::appendNumber(QString &out, double value, int decimals) const
{
    if (!std::isfinite(value))
        return;
    if (decimals >= 0) {
        out += locale_.toString(value, 'f', decimals);
        return;
    }
    // The shortest digits that give the value back, laid out without an
    // exponent as QLocale does it (1e23 is 1 and 23 zeros), but without
    // QLocale asking the system for its symbols at every number.
    char scientific[32];
    // QLocale writes a negative zero as 0.
    const std::to_chars_result result = std::to_chars(scientific, scientific + sizeof scientific,
                                                      value == 0 ? 0.0 : value, std::chars_format::scientific);
    if (result.ec != std::errc()) {
        out += locale_.toString(value, 'f', QLocale::FloatingPointShortest);
        return;
    }
    const char *const end = result.ptr;
    char written[kShortestRoom + kDoubleDigits + 4];
    qsizetype n = 0;
    const char *p = scientific;
    if (*p == '-')
        written[n++] = *p++;
    char digits[kDoubleDigits + 1];
    int count = 0;
    for (; p < end && *p != 'e'; ++p)
        if (isDigit(*p) && count <= kDoubleDigits)
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    // The digits stand for d.ddd times ten to the exponent.
    const auto put = [&](const char *from, int length) {
        std::memcpy(written + n, from, size_t(length));
        n += length;
    };
    const auto zeros = [&](int length) {
        length = qBound(0, length, kShortestRoom);
        std::memset(written + n, '0', size_t(length));
        n += length;
    };
    if (exponent >= 0) {
        const int whole = exponent + 1;
        put(digits, qMin(whole, count));
        zeros(whole - count);
        if (count > whole) {
            written[n++] = '.';
            put(digits + whole, count - whole);
        }
    } else {
        written[n++] = '0';
        written[n++] = '.';
        zeros(-exponent - 1);
        put(digits, count);
    }
    appendWritten(out, written, n);
}

void DisplayFormat::appendWritten(QString &out, const char *ascii, qsizetype n) const
{
    if (oneCharacterSymbols_) {
        const qsizetype at = out.size();
        out.resize(at + n);
        QChar *to = out.data() + at;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = ascii[i];
            to[i] = c == '-' ? minus_[0] : c == '.' ? decimalPoint_[0] : QChar(uchar(c));
        }
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char c = ascii[i];
        out += c == '-' ? minus_ : c == '.' ? decimalPoint_ : digits_[c - '0'];
    }
}

void DisplayFormat::appendDate(QString &out, const QDate &date) const
{
    dates_.appendDate(out, date);
}

void DisplayFormat::appendDate(QString &out, int year, int month, int day) const
{
    dates_.appendDate(out, year, month, day);
}

void DisplayFormat::appendTime(QString &out, const QTime &time) const
{
    times_.appendTime(out, time);
}

void DisplayFormat::appendTimestamp(QString &out, const QDate &date, const QTime &time) const
{
    appendDate(out, date);
    out += QLatin1Char(' ');
    appendTime(out, time);
}

void DisplayFormat::appendLogical(QString &out, bool value)
{
    out += value ? QLatin1StringView("True") : QLatin1StringView("False");
}

} // namespace markup
