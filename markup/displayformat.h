#pragma once
// How a table's values are shown, one form per kind of value, in the way the
// person's locale writes them: numbers with the locale's decimal separator
// and minus sign but no grouping (so years and codes stay as typed), dates
// and times in the locale's short formats, logical values as "True" and
// "False".

#include <QByteArrayView>
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

class DisplayFormat {
public:
    explicit DisplayFormat(const QLocale &locale = QLocale::system());

    // A number written out in decimal ("  -12.5", "1234.", "1.5E+3", blanks
    // and NULs around it), shown with exactly `decimals` decimals, rounded
    // half away from zero. Digits are kept as written, however many there
    // are. nullopt when the text holds no number (blanks, "*****").
    std::optional<QString> decimalText(QByteArrayView text, int decimals) const;
    QString integer(qint64 value) const;
    // decimals < 0: as few digits as give the value back. Empty for a value
    // that is no number (NaN, infinity).
    QString number(double value, int decimals) const;
    QString date(const QDate &date) const;
    QString time(const QTime &time) const;
    QString timestamp(const QDate &date, const QTime &time) const;
    static QString logical(bool value);

private:
    QLocale locale_;
    QString decimalPoint_;
    QString minus_;
    QString digits_[10];
};
