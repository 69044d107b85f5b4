// How table values become display texts, and how a table's code page is
// chosen: numbers kept digit for digit with the table's decimals, in the
// locale's way of writing them; dates in its short format, times as the clock
// shows them; the language-driver byte, the .cpg file, the code page guessed
// for a table that names none, and the fallback to the document rule.

#include "markup/datetimeformatter.h"
#include "markup/displayformat.h"
#include "markup/quickinserts.h"
#include "markup/tablecodepage.h"
#include "markup/tabledates.h"
#include "platform/codepage.h"

#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <cstring>

using namespace markup;
using namespace platform;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

std::optional<QString> decimal(const DisplayFormat &format, QByteArrayView text, int decimals)
{
    QString out = QStringLiteral("[");
    if (!format.appendDecimal(out, text, decimals)) {
        // Nothing may be appended to a text that holds no number.
        return out == QLatin1String("[") ? std::nullopt : std::optional<QString>(QStringLiteral("(appended)"));
    }
    return out.mid(1);
}

template <typename Append>
QString appended(Append append)
{
    QString out;
    append(out);
    return out;
}

} // namespace

class TableTextsTest : public QObject {
    Q_OBJECT
private slots:
    void decimalText_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<std::optional<QString>>("shown");
        const auto some = [](const char *s) { return std::optional<QString>(QString::fromLatin1(s)); };
        QTest::newRow("padded integer") << QByteArray("   42") << 0 << some("42");
        QTest::newRow("decimals as stored") << QByteArray("  12.50") << 2 << some("12.50");
        QTest::newRow("fewer decimals stored") << QByteArray("12.5") << 3 << some("12.500");
        QTest::newRow("no decimals stored") << QByteArray("1234.") << 2 << some("1234.00");
        QTest::newRow("rounded half up") << QByteArray("0.125") << 2 << some("0.13");
        QTest::newRow("rounding carries into the whole part") << QByteArray("9.996") << 2 << some("10.00");
        QTest::newRow("rounding a negative number") << QByteArray("-2.5") << 0 << some("-3");
        QTest::newRow("negative") << QByteArray("   -23.45") << 2 << some("-23.45");
        QTest::newRow("negative zero shows no sign") << QByteArray("-0.001") << 2 << some("0.00");
        QTest::newRow("digits beyond a double's precision kept")
            << QByteArray("1111111111111111104") << 0 << some("1111111111111111104");
        QTest::newRow("leading zeros dropped") << QByteArray("007") << 0 << some("7");
        QTest::newRow("only a fraction") << QByteArray(".5") << 1 << some("0.5");
        QTest::newRow("padded with NULs") << QByteArray("1234.\0\0\0\0", 9) << 0 << some("1234");
        QTest::newRow("plus sign") << QByteArray("+3") << 0 << some("3");
        // An exponent keeps the stored digits: no zeros made up to fill the field's decimals.
        QTest::newRow("exponent") << QByteArray("1.5E+3") << 1 << some("1.5e+03");
        QTest::newRow("exponent, small value written out") << QByteArray("  2.50E-1") << 4 << some("0.25");
        QTest::newRow("exponent 308 in ten characters") << QByteArray("     1e308") << 0 << some("1e+308");
        QTest::newRow("exponent 15 with decimals") << QByteArray("1e15") << 3 << some("1e+15");
        QTest::newRow("exponent, negative") << QByteArray("-1.25e2") << 2 << some("-125");
        QTest::newRow("exponent past a double's range") << QByteArray("1e400") << 0 << std::optional<QString>();
        QTest::newRow("blank is null") << QByteArray("     ") << 2 << std::optional<QString>();
        QTest::newRow("only a point is null") << QByteArray("    .   ") << 2 << std::optional<QString>();
        QTest::newRow("overflow stars are no number") << QByteArray("*****") << 0 << std::optional<QString>();
        QTest::newRow("letters are no number") << QByteArray("12a") << 0 << std::optional<QString>();
        QTest::newRow("a lone sign") << QByteArray("-") << 0 << std::optional<QString>();
    }
    void decimalText()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, decimals);
        QFETCH(std::optional<QString>, shown);
        QCOMPARE(decimal(DisplayFormat(QLocale::c()), stored, decimals), shown);
    }

    void numbersInTheLocalesWay_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("floating");
        QTest::addColumn<QString>("integer");
        QTest::newRow("C") << QLocale::c() << "-1234.50" << "0.1" << "1999";
        QTest::newRow("German: comma, no grouping") << QLocale(QLocale::German) << "-1234,50" << "0,1" << "1999";
        QTest::newRow("Russian") << QLocale(QLocale::Russian) << "-1234,50" << "0,1" << "1999";
    }
    void numbersInTheLocalesWay()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, decimal);
        QFETCH(QString, floating);
        QFETCH(QString, integer);
        const DisplayFormat format(locale);
        QCOMPARE(::decimal(format, "-1234.5", 2).value(), decimal);
        QCOMPARE(appended([&](QString &out) { format.appendNumber(out, 0.1, -1); }), floating);
        QCOMPARE(appended([&](QString &out) { format.appendInteger(out, 1999); }), integer);
        QLocale ungrouped = locale;
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        QCOMPARE(appended([&](QString &out) { format.appendInteger(out, std::numeric_limits<qint64>::min()); }),
                 ungrouped.toString(std::numeric_limits<qint64>::min()));
    }

    // Numbers in their shortest digits are written as QLocale writes them,
    // without asking it for each: random values of every magnitude, and the
    // edges of a double.
    void shortestNumbersAsQLocaleWritesThem_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("Russian") << QLocale(QLocale::Russian);
        QTest::newRow("German") << QLocale(QLocale::German);
        QTest::newRow("Arabic digits") << QLocale(QLocale::Arabic, QLocale::Egypt);
        QTest::newRow("the system's") << QLocale::system();
    }
    void shortestNumbersAsQLocaleWritesThem()
    {
        QFETCH(QLocale, locale);
        const DisplayFormat format(locale);
        QLocale ungrouped = locale;
        ungrouped.setNumberOptions(QLocale::OmitGroupSeparator);
        QList<double> values = {0.0,
                                -0.0,
                                0.1,
                                -0.1,
                                1.0 / 3,
                                2.5,
                                1e22,
                                1e23,
                                123456789012345680.0,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::lowest(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                0.000001,
                                1e-7,
                                9007199254740993.0};
        QRandomGenerator random(20240104);
        for (int i = 0; i < 20000; ++i) {
            double value;
            const quint64 bits = random.generate64();
            std::memcpy(&value, &bits, sizeof value);
            if (std::isfinite(value))
                values << value;
            values << double(qint64(random.generate64() >> (i % 60))) / std::pow(10.0, i % 12);
        }
        for (double value : values) {
            const QString written = appended([&](QString &out) { format.appendNumber(out, value, -1); });
            const QString expected = ungrouped.toString(value, 'f', QLocale::FloatingPointShortest);
            if (written != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2, not %3").arg(value, 0, 'g', 17).arg(written, expected)));
        }
    }

    void numbersThatAreNoNumber()
    {
        const DisplayFormat format(QLocale::c());
        QCOMPARE(appended([&](QString &out) { format.appendNumber(out, std::numeric_limits<double>::quiet_NaN(), 2); }),
                 QString());
        QCOMPARE(appended([&](QString &out) { format.appendNumber(out, std::numeric_limits<double>::infinity(), -1); }),
                 QString());
    }

    // Dates in the locale's short format; times with their seconds, as the
    // clock panel and the inserted time show them.
    void datesAndTimes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("German") << QLocale(QLocale::German) << "31.12.99"
                                << "13:45:30";
        QTest::newRow("Russian") << QLocale(QLocale::Russian) << "31.12.1999"
                                 << "13:45:30";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << "12/31/99"
                                    << "1:45:30 PM";
    }
    void datesAndTimes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        QFETCH(QString, time);
        const DisplayFormat format(locale);
        const QDate d(1999, 12, 31);
        const QTime t(13, 45, 30);
        QCOMPARE(appended([&](QString &out) { format.appendDate(out, d); }), date);
        QCOMPARE(appended([&](QString &out) { format.appendTime(out, t); }), time);
        QCOMPARE(appended([&](QString &out) { format.appendTime(out, t); }),
                 locale.toString(t, longTimeFormat(locale)));
        QCOMPARE(appended([&](QString &out) { format.appendTimestamp(out, d, t); }), date + " " + time);
        QCOMPARE(appended([](QString &out) { DisplayFormat::appendLogical(out, true); }), QStringLiteral("True"));
        QCOMPARE(appended([](QString &out) { DisplayFormat::appendLogical(out, false); }), QStringLiteral("False"));
    }

    // The formatter made once per table writes what QLocale writes, for
    // every day of four centuries and every minute and second of a day, in
    // the locales' own formats and in formats of every part it knows.
    void formatterWritesWhatQLocaleWrites_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("dates");
        QTest::addColumn<bool>("fast");
        const QList<QLocale> locales = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                        QLocale(QLocale::German), QLocale(QLocale::Russian), QLocale(QLocale::French),
                                        QLocale(QLocale::Japanese), QLocale(QLocale::Korean),
                                        QLocale(QLocale::Arabic, QLocale::Egypt)};
        for (const QLocale &l : locales) {
            const bool latin = l.zeroDigit() == QLatin1String("0");
            QTest::newRow(qPrintable(l.name() + " date")) << l << l.dateFormat(QLocale::ShortFormat) << true << latin;
            QTest::newRow(qPrintable(l.name() + " time")) << l << longTimeFormat(l) << false << latin;
        }
        const QLocale ru(QLocale::Russian);
        QTest::newRow("names and quotes") << ru << "dddd, d MMMM yyyy 'г.' ''ddd'' MMM yy" << true << true;
        QTest::newRow("runs longer than their parts") << ru << "ddddd MMMMM yyy y" << true << true;
        QTest::newRow("twelve hours, fractions") << QLocale::c() << "h:m:s.z ap|hh:mm:ss.zzz AP|H A" << false << true;
        QTest::newRow("a time zone goes through QLocale") << QLocale::c() << "HH:mm t" << false << false;
    }
    void formatterWritesWhatQLocaleWrites()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, format);
        QFETCH(bool, dates);
        QFETCH(bool, fast);
        const DateTimeFormatter formatter(locale, format,
                                          dates ? DateTimeFormatter::Kind::Date : DateTimeFormatter::Kind::Time);
        QCOMPARE(!formatter.viaLocale(), fast);
        if (dates) {
            for (QDate d(1899, 1, 1); d < QDate(2301, 1, 1); d = d.addDays(1)) {
                QString out, byParts;
                formatter.appendDate(out, d);
                formatter.appendDate(byParts, d.year(), d.month(), d.day());
                QCOMPARE(out, locale.toString(d, format));
                QCOMPARE(byParts, out);
            }
            for (const QDate &d : {QDate(1, 1, 1), QDate(9, 9, 9), QDate(999, 12, 31), QDate(9999, 12, 31)}) {
                QString out;
                formatter.appendDate(out, d);
                QCOMPARE(out, locale.toString(d, format));
            }
        } else {
            for (int ms = 0; ms < 86400000; ms += 997) {
                const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
                QString out;
                formatter.appendTime(out, t);
                QCOMPARE(out, locale.toString(t, format));
            }
        }
    }

    void storedDates_data()
    {
        QTest::addColumn<qint64>("dayNumber");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day 1") << qint64(1) << QDate(1, 1, 1);
        QTest::newRow("1 January 2018") << qint64(736695) << QDate(2018, 1, 1);
        QTest::newRow("last day") << qint64(3652059) << QDate(9999, 12, 31);
        QTest::newRow("day 0") << qint64(0) << QDate();
        QTest::newRow("past the year 9999") << qint64(3652060) << QDate();
        QTest::newRow("negative") << qint64(-5) << QDate();
    }
    void storedDates()
    {
        QFETCH(qint64, dayNumber);
        QFETCH(QDate, date);
        QCOMPARE(dateFromDayNumber(dayNumber), date);
    }

    void storedTimestamps()
    {
        QDate date;
        QTime time;
        // 16 August 2000, 17:21:41.310 as milliseconds from day 0.
        QVERIFY(splitTimestamp(63102129701310.0, &date, &time));
        QCOMPARE(date, QDate(2000, 8, 16));
        QCOMPARE(time, QTime(17, 21, 41, 310));
        QVERIFY(!splitTimestamp(-1.0, &date, &time));
        QVERIFY(!splitTimestamp(std::numeric_limits<double>::quiet_NaN(), &date, &time));
        QVERIFY(!splitTimestamp(1e300, &date, &time));
        QVERIFY(!timeFromMilliseconds(86400000).isValid());
    }

    void languageDrivers_data()
    {
        QTest::addColumn<int>("driver");
        QTest::addColumn<int>("codePage");
        QTest::newRow("0x01") << 0x01 << 437;
        QTest::newRow("0x02") << 0x02 << 850;
        QTest::newRow("0x03") << 0x03 << 1252;
        QTest::newRow("0x57") << 0x57 << 1252;
        QTest::newRow("0x26") << 0x26 << 866;
        QTest::newRow("0x65") << 0x65 << 866;
        QTest::newRow("0x64") << 0x64 << 852;
        QTest::newRow("0xC9") << 0xC9 << 1251;
        QTest::newRow("0x1B dBASE US") << 0x1B << 437;
        QTest::newRow("0x4D") << 0x4D << 936;
        QTest::newRow("none") << 0x00 << 0;
        QTest::newRow("no such driver") << 0xF0 << 0;
    }
    void languageDrivers()
    {
        QFETCH(int, driver);
        QFETCH(int, codePage);
        QCOMPARE(codePageOfLanguageDriver(quint8(driver)), codePage);
    }

    void cpgTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("codePage");
        QTest::newRow("UTF-8") << QByteArray("UTF-8\r\n") << 65001;
        QTest::newRow("utf8") << QByteArray("utf8") << 65001;
        QTest::newRow("number") << QByteArray("1251") << 1251;
        QTest::newRow("CP866") << QByteArray("CP866") << 866;
        QTest::newRow("ANSI 1251") << QByteArray("ANSI 1251") << 1251;
        QTest::newRow("OEM 866") << QByteArray("OEM 866") << 866;
        QTest::newRow("windows-1252") << QByteArray("windows-1252") << 1252;
        QTest::newRow("ISO-8859-5") << QByteArray("ISO-8859-5") << 28595;
        QTest::newRow("ISO-8859-15") << QByteArray("ISO-8859-15") << 28605;
        QTest::newRow("ESRI's 88591") << QByteArray("88591") << 28591;
        QTest::newRow("nothing known") << QByteArray("KLINGON") << 0;
        QTest::newRow("empty") << QByteArray("") << 0;
    }
    void cpgTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, codePage);
        QCOMPARE(codePageOfCpgText(text), codePage);
    }

    void decoding_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("cp866") << 866 << QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0") << "Привет, мир";
        QTest::newRow("Windows-1251") << 1251 << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\x98") << "Привет ё\u0098";
        QTest::newRow("UTF-8") << 65001 << QByteArray("\xd0\x9f\xd1\x80\xd0\xb8") << "При";
        QTest::newRow("cp437") << 437 << QByteArray("\x81\xe1") << "üß";
        QTest::newRow("cp850") << 850 << QByteArray("\x8e\x94") << "Äö";
        QTest::newRow("cp1252") << 1252 << QByteArray("\x80\xe9") << "€é";
        QTest::newRow("GBK") << 936 << QByteArray("\xb2\xe2\xca\xd4") << "测试";
        QTest::newRow("document rule, UTF-8") << 0 << QByteArray("\xd0\x9f\xd1\x80") << "Пр";
        QTest::newRow("document rule, not UTF-8") << 0 << QByteArray("\xcf\xf0") << "Пр";
        QTest::newRow("unknown code page takes the document rule") << 620 << QByteArray("\xcf\xf0") << "Пр";
    }
    void decoding()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TableCodePage(codePage).decode(bytes), text);
    }

    // One code page for a table whose files name none, from its texts.
    void codePageGuess_data()
    {
        QTest::addColumn<QByteArrayList>("texts");
        QTest::addColumn<int>("codePage");
        // Привет, мир: cp866's small letters а to п are largely symbols in Windows-1251.
        const QByteArray cp866("\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0");
        const QByteArray cp1251("\xcf\xf0\xe8\xe2\xe5\xf2"); // Привет
        // "Т№5" in Windows-1251 is valid UTF-8 too.
        const QByteArray alsoUtf8("\xd2\xb9\x35");
        QTest::newRow("cp866") << QByteArrayList{"ab", cp866, "Ivanov " + cp866} << 866;
        QTest::newRow("Windows-1251") << QByteArrayList{cp1251, "x"} << 1251;
        QTest::newRow("Windows-1251 with a cell that is valid UTF-8")
            << QByteArrayList{cp1251, alsoUtf8, cp1251} << 1251;
        QTest::newRow("every text UTF-8")
            << QByteArrayList{QStringLiteral("Привет").toUtf8(), "Ok", QStringLiteral("Ёж").toUtf8()} << 65001;
        QTest::newRow("box drawing counts against cp866")
            << QByteArrayList{QByteArray("\xc9\xcd\xcd\xbb"), QByteArray("\xc8\xcd\xcd\xbc")} << 1251;
        QTest::newRow("no byte above 0x7F: the document rule") << QByteArrayList{"plain", "ascii"} << 0;
        QTest::newRow("nothing at all: the document rule") << QByteArrayList{} << 0;
        // \xa0 is a letter in cp866 and no-break space in Windows-1251; \xe0 a letter in both.
        QTest::newRow("a tie: the document rule") << QByteArrayList{QByteArray("\xa0\xe0\xff")} << 0;
    }
    void codePageGuess()
    {
        QFETCH(QByteArrayList, texts);
        QFETCH(int, codePage);
        CodePageGuess guess;
        for (const QByteArray &text : texts)
            guess.add(text);
        QCOMPARE(guess.result().number(), codePage);
    }

    // UTF-8 reads as Qt's decoder reads it, well formed or not: random texts
    // of whole characters, broken and overlong ones, surrogates and marks.
    void utf8AsTheDecoderReadsIt()
    {
        const QByteArrayList pieces = {"a",
                                       "Z ",
                                       "\xd0\x9f",
                                       "\xd1\x8f",
                                       "\xe2\x82\xac",
                                       "\xf0\x9f\x98\x80",
                                       "\xef\xbb\xbf",
                                       "\xc0\x80",
                                       "\xe0\x80\xaf",
                                       "\xed\xa0\x80",
                                       "\xf4\x90\x80\x80",
                                       "\xf8",
                                       "\x80",
                                       "\xd0",
                                       "\xe2\x82",
                                       "\xef\xbf\xbf",
                                       "\xf4\x8f\xbf\xbf",
                                       "\xc2\xa0"};
        QRandomGenerator random(28);
        const TableCodePage utf8(65001);
        for (int i = 0; i < 20000; ++i) {
            QByteArray text;
            for (int n = int(random.bounded(6)); n >= 0; --n)
                text += pieces[int(random.bounded(int(pieces.size())))];
            QStringDecoder decoder(QStringDecoder::Utf8);
            const QString expected = decoder(text);
            if (utf8.decode(text) != expected)
                QFAIL(qPrintable("UTF-8 " + text.toHex(' ')));
            if (codepage::isValidUtf8(text) && TableCodePage().decode(text) != expected)
                QFAIL(qPrintable("document rule " + text.toHex(' ')));
        }
    }

    void unknownCodePageReadsByTheDocumentRule()
    {
        QCOMPARE(TableCodePage(620).number(), 0);
        QCOMPARE(TableCodePage(866).number(), 866);
    }
};

QTEST_GUILESS_MAIN(TableTextsTest)
#include "tst_markup_tabletexts.moc"
