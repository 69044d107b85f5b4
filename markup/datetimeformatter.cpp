#include "markup/datetimeformatter.h"

#include <algorithm>

namespace markup {

namespace {

// How many times the character at `i` repeats from there.
int repeats(const QString &format, qsizetype i)
{
    int n = 1;
    while (i + n < format.size() && format[i + n] == format[i])
        ++n;
    return n;
}

QString dateText(const DateTimeFormatter &f, const QDate &date)
{
    QString out;
    f.appendDate(out, date);
    return out;
}

QString timeText(const DateTimeFormatter &f, const QTime &time)
{
    QString out;
    f.appendTime(out, time);
    return out;
}

const QDate kSampleDates[] = {QDate(2001, 2, 3), QDate(1999, 12, 31), QDate(987, 7, 4), QDate(2024, 11, 22),
                              QDate(9, 1, 9)};
const QTime kSampleTimes[] = {QTime(0, 5, 9), QTime(13, 45, 30, 120), QTime(12, 0, 0, 7), QTime(23, 59, 59, 999),
                              QTime(9, 10, 11, 500)};

} // namespace

DateTimeFormatter::DateTimeFormatter(const QLocale &locale, const QString &format, Kind kind)
    : locale_(locale)
    , format_(format)
    , zero_(locale.zeroDigit())
    , amUpper_(locale.amText().toUpper())
    , amLower_(locale.amText().toLower())
    , pmUpper_(locale.pmText().toUpper())
    , pmLower_(locale.pmText().toLower())
{
    for (int i = 1; i <= 12; ++i) {
        shortMonths_[i] = locale.monthName(i, QLocale::ShortFormat);
        longMonths_[i] = locale.monthName(i, QLocale::LongFormat);
    }
    for (int i = 1; i <= 7; ++i) {
        shortDays_[i] = locale.dayName(i, QLocale::ShortFormat);
        longDays_[i] = locale.dayName(i, QLocale::LongFormat);
    }
    viaLocale_ = zero_ != QLatin1String("0") || !parse(format);
    if (viaLocale_)
        return;
    if (kind == Kind::Date) {
        for (const QDate &d : kSampleDates)
            viaLocale_ = viaLocale_ || dateText(*this, d) != locale_.toString(d, format_);
    } else {
        for (const QTime &t : kSampleTimes)
            viaLocale_ = viaLocale_ || timeText(*this, t) != locale_.toString(t, format_);
    }
}

// Takes the format apart as QLocale reads it: quoted literals, runs of a
// letter cut to the lengths that letter knows, everything else literal.
bool DateTimeFormatter::parse(const QString &format)
{
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            QString literal;
            for (++i; i < format.size(); ++i) {
                if (format[i] == QLatin1Char('\'')) {
                    if (i + 1 < format.size() && format[i + 1] == QLatin1Char('\'')) {
                        literal += QLatin1Char('\'');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += format[i];
            }
            // '' alone stands for one quote.
            pieces_.push_back({Part::Literal, literal.isEmpty() ? QStringLiteral("'") : literal});
            continue;
        }
        const int run = repeats(format, i);
        int used = 0;
        Part part = Part::Literal;
        switch (c.unicode()) {
        case 'd':
            used = qMin(run, 4);
            part = used == 1 ? Part::Day : used == 2 ? Part::Day2 : used == 3 ? Part::DayShortName : Part::DayLongName;
            break;
        case 'M':
            used = qMin(run, 4);
            part = used == 1   ? Part::Month
                   : used == 2 ? Part::Month2
                   : used == 3 ? Part::MonthShortName
                               : Part::MonthLongName;
            break;
        case 'y':
            if (run >= 4) {
                used = 4;
                part = Part::Year4;
            } else if (run >= 2) {
                used = 2;
                part = Part::Year2;
            }
            break;
        case 'h':
            used = qMin(run, 2);
            part = used == 1 ? Part::Hour12 : Part::Hour12x2;
            break;
        case 'H':
            used = qMin(run, 2);
            part = used == 1 ? Part::Hour : Part::Hour2;
            break;
        case 'm':
            used = qMin(run, 2);
            part = used == 1 ? Part::Minute : Part::Minute2;
            break;
        case 's':
            used = qMin(run, 2);
            part = used == 1 ? Part::Second : Part::Second2;
            break;
        case 'z':
            used = run >= 3 ? 3 : run;
            part = used == 3 ? Part::Fraction3 : Part::Fraction;
            break;
        case 'a':
        case 'A':
            used = i + 1 < format.size() && format[i + 1].toLower() == QLatin1Char('p') ? 2 : 1;
            part = c == QLatin1Char('A') ? Part::AmPmUpper : Part::AmPmLower;
            twelveHour_ = true;
            break;
        case 't':
            return false; // a time zone: QLocale knows it
        default:
            break;
        }
        if (used == 0) {
            pieces_.push_back({Part::Literal, QString(c)});
            ++i;
            continue;
        }
        pieces_.push_back({part, QString()});
        i += used;
    }
    const auto longestOf = [](const QString *names, int count) {
        qsizetype most = 0;
        for (int i = 1; i <= count; ++i)
            most = qMax(most, names[i].size());
        return most;
    };
    // The most characters each piece can take: a number at most 12 digits.
    for (const Piece &p : pieces_) {
        needsDayOfWeek_ = needsDayOfWeek_ || p.part == Part::DayShortName || p.part == Part::DayLongName;
        // clang-format off
        switch (p.part) {
        case Part::Literal: longest_ += p.text.size(); break;
        case Part::DayShortName: longest_ += longestOf(shortDays_, 7); break;
        case Part::DayLongName: longest_ += longestOf(longDays_, 7); break;
        case Part::MonthShortName: longest_ += longestOf(shortMonths_, 12); break;
        case Part::MonthLongName: longest_ += longestOf(longMonths_, 12); break;
        case Part::AmPmUpper:
        case Part::AmPmLower:
            longest_ += qMax(amUpper_.size(), pmUpper_.size()) + qMax(amLower_.size(), pmLower_.size());
            break;
        default: longest_ += 12; break;
        }
        // clang-format on
    }
    // Without AM/PM an "h" counts to 23, like "H".
    if (!twelveHour_)
        for (Piece &p : pieces_)
            if (p.part == Part::Hour12 || p.part == Part::Hour12x2)
                p.part = p.part == Part::Hour12 ? Part::Hour : Part::Hour2;
    return true;
}

void DateTimeFormatter::write(QString &out, const Day &date, const QTime &time) const
{
    const int year = date.year, month = date.month, day = date.day;
    const int hour = time.hour();
    // Made in place at the end of the text: a table shows many of them.
    const qsizetype at = out.size();
    out.resize(at + longest_);
    QChar *const start = out.data() + at;
    QChar *to = start;
    const auto number = [&](int value, int width) {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 12);
        for (int pad = n; pad < width; ++pad)
            *to++ = QLatin1Char('0');
        while (n > 0)
            *to++ = QLatin1Char(digits[--n]);
    };
    const auto string = [&](const QString &s) {
        std::copy(s.cbegin(), s.cend(), to);
        to += s.size();
    };
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    for (const Piece &p : pieces_) {
        // clang-format off
        switch (p.part) {
        case Part::Literal: string(p.text); break;
        case Part::Day: number(day, 1); break;
        case Part::Day2: number(day, 2); break;
        case Part::DayShortName: string(shortDays_[date.dayOfWeek]); break;
        case Part::DayLongName: string(longDays_[date.dayOfWeek]); break;
        case Part::Month: number(month, 1); break;
        case Part::Month2: number(month, 2); break;
        case Part::MonthShortName: string(shortMonths_[month]); break;
        case Part::MonthLongName: string(longMonths_[month]); break;
        case Part::Year2: number(year % 100, 2); break;
        case Part::Year4: number(year, 4); break;
        case Part::Hour: number(hour, 1); break;
        case Part::Hour2: number(hour, 2); break;
        case Part::Hour12: number(hour12, 1); break;
        case Part::Hour12x2: number(hour12, 2); break;
        case Part::Minute: number(time.minute(), 1); break;
        case Part::Minute2: number(time.minute(), 2); break;
        case Part::Second: number(time.second(), 1); break;
        case Part::Second2: number(time.second(), 2); break;
        case Part::Fraction3: number(time.msec(), 3); break;
        case Part::Fraction: {
            // The fraction of the second without its trailing zeros.
            int ms = time.msec(), width = 3;
            while (width > 1 && ms % 10 == 0) {
                ms /= 10;
                --width;
            }
            number(ms, width);
            break;
        }
        case Part::AmPmUpper: string(hour < 12 ? amUpper_ : pmUpper_); break;
        case Part::AmPmLower: string(hour < 12 ? amLower_ : pmLower_); break;
        }
        // clang-format on
    }
    out.resize(at + (to - start));
}

void DateTimeFormatter::appendDate(QString &out, const QDate &date) const
{
    if (viaLocale_) {
        out += locale_.toString(date, format_);
        return;
    }
    Day day;
    date.getDate(&day.year, &day.month, &day.day);
    if (needsDayOfWeek_)
        day.dayOfWeek = date.dayOfWeek();
    write(out, day, QTime(0, 0));
}

void DateTimeFormatter::appendDate(QString &out, int year, int month, int day) const
{
    if (viaLocale_ || needsDayOfWeek_)
        appendDate(out, QDate(year, month, day));
    else
        write(out, {year, month, day}, QTime(0, 0));
}

void DateTimeFormatter::appendTime(QString &out, const QTime &time) const
{
    if (viaLocale_)
        out += locale_.toString(time, format_);
    else
        write(out, {2000, 1, 1, 6}, time);
}

} // namespace markup
