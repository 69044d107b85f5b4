#include "platform/wholenumber.h"

#include <QTest>

using namespace platform;

class WholeNumberTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
};

void WholeNumberTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("spaces before") << "   12" << true << 12;
    QTest::newRow("space after") << "12 " << false << 0;
    QTest::newRow("tab before") << "\t12" << false << 0;
    QTest::newRow("plus") << "+5" << true << 5;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("spaces then sign") << "  -5" << true << -5;
    QTest::newRow("space after sign") << "- 5" << false << 0;
    QTest::newRow("two signs") << "--5" << false << 0;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("max") << "2147483647" << true << 2147483647;
    QTest::newRow("max + 1") << "2147483648" << false << 0;
    QTest::newRow("min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("min - 1") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
    QTest::newRow("dollar") << "$A" << true << 10;
    QTest::newRow("0x") << "0xA" << true << 10;
    QTest::newRow("0X lower digits") << "0Xff" << true << 255;
    QTest::newRow("x") << "x7FFFFFFF" << true << 2147483647;
    QTest::newRow("X") << "X10" << true << 16;
    QTest::newRow("all bits") << "0xFFFFFFFF" << true << -1;
    QTest::newRow("high bit") << "$80000000" << true << int(-2147483647 - 1);
    QTest::newRow("minus hex") << "-0x1" << true << -1;
    QTest::newRow("minus all bits") << "-$FFFFFFFF" << true << 1;
    QTest::newRow("plus hex") << "+$10" << true << 16;
    QTest::newRow("leading hex zeros") << "0x000000001" << true << 1;
    QTest::newRow("nine hex digits") << "0x1FFFFFFFF" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("bad hex digit") << "$G" << false << 0;
    QTest::newRow("hex then space") << "$A " << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces only") << "   " << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("decimal point") << "1.5" << false << 0;
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << 0;
    QTest::newRow("fullwidth digit") << QString(QChar(0xFF11)) << false << 0;
}

void WholeNumberTest::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, isNumber);
    QFETCH(int, value);

    const std::optional<qint32> result = parseWholeNumber(text);
    QCOMPARE(result.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*result, value);
}

QTEST_GUILESS_MAIN(WholeNumberTest)
#include "tst_platform_wholenumber.moc"
