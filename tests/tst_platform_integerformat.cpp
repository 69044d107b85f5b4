// The caret-position format: the classic format rules applied to two
// integers, and the two errors that name the whole format text.

#include "platform/integerformat.h"

#include <QTest>

using namespace platform;

class IntegerFormatTest : public QObject {
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void errors_data();
    void errors();
};

void IntegerFormatTest::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Line 12, column 7.
    QTest::newRow("designed") << "Стр: %d  Кол: %d" << "Стр: 12  Кол: 7";
    QTest::newRow("line only") << "%d" << "12";
    QTest::newRow("no specifier") << "Caret" << "Caret";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("width") << "%5d|" << "   12|";
    QTest::newRow("left") << "%-5d|" << "12   |";
    QTest::newRow("width narrower than digits") << "%1d" << "12";
    QTest::newRow("precision") << "%.4d" << "0012";
    QTest::newRow("width and precision") << "%6.3d|" << "   012|";
    QTest::newRow("dot alone") << "%.d" << "12";
    QTest::newRow("index") << "%1:d %0:d" << "7 12";
    QTest::newRow("index moves on") << "%1:d %0:d %d" << "7 12 7";
    QTest::newRow("star width") << "%*d|" << "           7|";
    QTest::newRow("star precision") << "%.*d" << "000000000007";
    QTest::newRow("hex") << "%x" << "c";
    QTest::newRow("upper-case hex") << "%X" << "C";
    QTest::newRow("hex precision") << "%.3x" << "00c";
    QTest::newRow("unsigned") << "%u:%U" << "12:7";
    QTest::newRow("upper-case d") << "%D" << "12";
    QTest::newRow("percent") << "%%%d" << "%12";
    QTest::newRow("percent alone") << "100%%" << "100%";
    QTest::newRow("widest allowed") << "%4096d" << QString(4094, ' ') + "12";
}

void IntegerFormatTest::formats()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatIntegers(format, {12, 7}), expected);
}

void IntegerFormatTest::errors_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("missing");   // else invalid

    QTest::newRow("string") << "Ln %s" << false;
    QTest::newRow("float") << "%f" << false;
    QTest::newRow("lone percent at the end") << "50%" << false;
    QTest::newRow("width without type") << "%5" << false;
    QTest::newRow("index without type") << "%1:" << false;
    QTest::newRow("space for a type") << "% d" << false;
    QTest::newRow("pointer") << "%p" << false;
    QTest::newRow("wider than 4096") << "%4097d" << false;
    QTest::newRow("huge width") << "%99999999999999999999d" << false;
    QTest::newRow("huge precision") << "%.99999999d" << false;
    QTest::newRow("third specifier") << "%d %d %d" << true;
    QTest::newRow("index past the arguments") << "%2:d" << true;
    QTest::newRow("index then one too many") << "%1:d %d" << true;
    QTest::newRow("star takes one") << "%*d %d" << true;
    // The arguments run out before the type is looked at.
    QTest::newRow("third of another type") << "%d %d %s" << true;
}

void IntegerFormatTest::errors()
{
    QFETCH(QString, format);
    QFETCH(bool, missing);
    const QString expected = missing ? QStringLiteral("No argument for format '%1'").arg(format)
                                     : QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format);
    try {
        formatIntegers(format, {12, 7});
        QFAIL("no error");
    } catch (const FormatError &e) {
        QCOMPARE(e.message(), expected);
    }
}

QTEST_APPLESS_MAIN(IntegerFormatTest)
#include "tst_platform_integerformat.moc"
