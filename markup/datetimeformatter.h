#pragma once
// A date or time format of the locale ("dd.MM.yyyy", "h:mm AP"), taken apart
// once, so that a table of 100,000 dates is shown without QLocale reading the
// format anew for each. It must write exactly what QLocale writes: it checks
// itself against QLocale on sample values when made, and a format with a part
// it does not know, or that writes anything else, goes through QLocale.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <vector>

namespace markup {

class DateTimeFormatter {
public:
    enum class Kind { Date, Time };
    DateTimeFormatter(const QLocale &locale, const QString &format, Kind kind);

    // For a formatter of dates, and of times.
    void appendDate(QString &out, const QDate &date) const;
    // The same for a valid date as its parts, which need not become a QDate.
    void appendDate(QString &out, int year, int month, int day) const;
    void appendTime(QString &out, const QTime &time) const;
    // Whether the format goes through QLocale (for tests).
    bool viaLocale() const { return viaLocale_; }

private:
    // clang-format off
    enum class Part {
        Literal,
        Day, Day2, DayShortName, DayLongName,
        Month, Month2, MonthShortName, MonthLongName,
        Year2, Year4,
        Hour, Hour2, Hour12, Hour12x2,
        Minute, Minute2, Second, Second2,
        Fraction, Fraction3,
        AmPmUpper, AmPmLower,
    };
    // clang-format on
    struct Piece {
        Part part;
        QString text; // a literal
    };

    struct Day {
        int year = 0, month = 0, day = 0;
        int dayOfWeek = 0; // where the format names it
    };

    bool parse(const QString &format);
    void write(QString &out, const Day &date, const QTime &time) const;

    QLocale locale_;
    QString format_;
    std::vector<Piece> pieces_;
    bool twelveHour_ = false;
    bool needsDayOfWeek_ = false;
    qsizetype longest_ = 0; // characters the longest text of the format takes
    bool viaLocale_ = false;
    QString zero_;
    QString amUpper_, amLower_, pmUpper_, pmLower_;
    // Names of months and days of the week, from 1.
    QString shortMonths_[13], longMonths_[13], shortDays_[8], longDays_[8];
};

} // namespace markup
