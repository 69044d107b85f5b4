#include "markup/displayformat.h"

#include <cmath>

namespace {

bool isPadding(char c)
{
    return c == ' ' || c == '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Adds one to a string of decimal digits; a carry out of the first digit
// grows the string.
void increment(QByteArray &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.prepend('1');
}

} // namespace

DisplayFormat::DisplayFormat(const QLocale &locale)
    : locale_(locale)
    , decimalPoint_(locale.decimalPoint())
    , minus_(locale.negativeSign())
{
    locale_.setNumberOptions(locale_.numberOptions() | QLocale::OmitGroupSeparator);
    for (int d = 0; d < 10; ++d)
        digits_[d] = locale_.toString(d);
}

std::optional<QString> DisplayFormat::decimalText(QByteArrayView text, int decimals) const
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isPadding(text[begin]))
        ++begin;
    while (end > begin && isPadding(text[end - 1]))
        --end;
    const QByteArrayView number = text.sliced(begin, end - begin);
    qsizetype i = 0;
    bool negative = false;
    if (i < number.size() && (number[i] == '-' || number[i] == '+'))
        negative = number[i++] == '-';
    QByteArray whole, fraction;
    while (i < number.size() && isDigit(number[i]))
        whole.append(number[i++]);
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && isDigit(number[i]))
            fraction.append(number[i++]);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (i < number.size()) {
        // An exponent goes through floating point; anything else is no number.
        if (number[i] != 'e' && number[i] != 'E')
            return std::nullopt;
        bool ok = false;
        const double value = number.toByteArray().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return this->number(value, decimals);
    }

    decimals = qBound(0, decimals, 64);
    if (fraction.size() > decimals) {
        const bool up = fraction[decimals] >= '5';
        fraction.truncate(decimals);
        if (up) {
            QByteArray all = whole + fraction;
            increment(all);
            whole = all.left(all.size() - fraction.size());
            fraction = all.right(fraction.size());
        }
    }
    while (fraction.size() < decimals)
        fraction.append('0');
    qsizetype lead = 0;
    while (lead < whole.size() - 1 && whole[lead] == '0')
        ++lead;
    whole = whole.mid(lead);
    if (whole.isEmpty())
        whole = "0";

    const bool zero = whole == "0" && fraction.count('0') == fraction.size();
    QString out;
    out.reserve(whole.size() + fraction.size() + 2);
    if (negative && !zero)
        out += minus_;
    for (char c : std::as_const(whole))
        out += digits_[c - '0'];
    if (!fraction.isEmpty()) {
        out += decimalPoint_;
        for (char c : std::as_const(fraction))
            out += digits_[c - '0'];
    }
    return out;
}

QString DisplayFormat::integer(qint64 value) const
{
    return locale_.toString(value);
}

QString DisplayFormat::number(double value, int decimals) const
{
    if (!std::isfinite(value))
        return QString();
    return locale_.toString(value, 'f', decimals < 0 ? QLocale::FloatingPointShortest : decimals);
}

QString DisplayFormat::date(const QDate &date) const
{
    return locale_.toString(date, QLocale::ShortFormat);
}

QString DisplayFormat::time(const QTime &time) const
{
    return locale_.toString(time, QLocale::ShortFormat);
}

QString DisplayFormat::timestamp(const QDate &date, const QTime &time) const
{
    return this->date(date) + QLatin1Char(' ') + this->time(time);
}

QString DisplayFormat::logical(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
