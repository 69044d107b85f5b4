#pragma once
// How a table's values are shown, one form per kind of value, in the way the
// person's locale writes them: numbers with the locale's decimal separator
// and minus sign but no grouping (so years and codes stay as typed), dates
// in the locale's short format, times of day with their seconds as the clock
// shows them, logical values as "True" and "False". Each form is appended to
// a text, so that a table of millions of values makes no string per value.

#include "markup/datetimeformatter.h"

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace markup {

class DisplayFormat {
public:
    explicit DisplayFormat(const QLocale &locale = QLocale::system());

    const QLocale &locale() const { return locale_; }

    // A number written out in decimal ("  -12.5", "1234.", blanks and NULs
    // around it), shown with exactly `decimals` decimals, rounded half away
    // from zero. Digits are kept as written, however many there are. One
    // with an exponent ("1.5E+3") is shown with as many significant digits
    // as it was written with, in the locale's exponent form where that is
    // shorter. False, with nothing appended, when the text holds no number
    // (blanks, "*****").
    bool appendDecimal(QString &out, QByteArrayView text, int decimals) const;
    void appendInteger(QString &out, qint64 value) const;
    // decimals < 0: as few digits as give the value back. Nothing for a value
    // that is no number (NaN, infinity).
    void appendNumber(QString &out, double value, int decimals) const;
    void appendDate(QString &out, const QDate &date) const;
    // A valid date given by its parts.
    void appendDate(QString &out, int year, int month, int day) const;
    void appendTime(QString &out, const QTime &time) const;
    void appendTimestamp(QString &out, const QDate &date, const QTime &time) const;
    static void appendLogical(QString &out, bool value);

private:
    // A number written out in ASCII ('-', '.' and digits) in the locale's
    // minus sign, decimal separator and digits.
    void appendWritten(QString &out, const char *ascii, qsizetype n) const;

    QLocale locale_;
    DateTimeFormatter dates_;
    DateTimeFormatter times_;
    QString decimalPoint_;
    QString minus_;
    bool latinDigits_ = true;
    bool oneCharacterSymbols_ = true; // Latin digits, a minus and a separator of one character
    QString digits_[10];
};

} // namespace markup
