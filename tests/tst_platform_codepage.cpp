#include "platform/codepage.h"
#include "platform/textlines.h"

#include <QTest>

using namespace platform;

using codepage::CodePage;

class CodePageTest : public QObject {
    Q_OBJECT

private slots:
    void utf8Validity_data();
    void utf8Validity();
    void everyWindows1251ByteRoundTrips();
    void windows1251Letters();
    void unmappableBecomesQuestionMark();
    void utf8Encoding();
    void detectedDecoding();

    void split_data();
    void split();
    void joinCrLf();
    void textBeforeAfter_data();
    void textBeforeAfter();
};

void CodePageTest::utf8Validity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ascii") << QByteArray("plain text\r\n") << true;
    QTest::newRow("nul byte") << QByteArray("a\0b", 3) << true;
    QTest::newRow("cyrillic") << QByteArray("\xD0\x9F\xD1\x80\xD0\xB8") << true;
    QTest::newRow("three bytes") << QByteArray("\xE2\x82\xAC") << true;
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << false;
    QTest::newRow("overlong C1") << QByteArray("\xC1\xBF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << false;
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    QTest::newRow("last surrogate") << QByteArray("\xED\xBF\xBF") << false;
    QTest::newRow("before surrogates") << QByteArray("\xED\x9F\xBF") << true;
    QTest::newRow("truncated at end") << QByteArray("ab\xD0") << false;
    QTest::newRow("truncated four") << QByteArray("\xF0\x9F\x98") << false;
    QTest::newRow("truncated mid-text") << QByteArray("\xE2\x82z") << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false;
    QTest::newRow("windows-1251 text") << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2") << false;
}

void CodePageTest::utf8Validity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(codepage::isValidUtf8(bytes), valid);
    QCOMPARE(codepage::detect(bytes), valid ? CodePage::Utf8 : CodePage::Windows1251);
}

void CodePageTest::everyWindows1251ByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = codepage::decode(all, CodePage::Windows1251);
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x98).unicode(), char16_t(0x0098));
    bool lossless = false;
    QCOMPARE(codepage::encode(text, CodePage::Windows1251, &lossless), all);
    QVERIFY(lossless);

    // Every byte decodes to its own character.
    QSet<char16_t> seen;
    for (const QChar c : text)
        seen.insert(c.unicode());
    QCOMPARE(seen.size(), 256);
}

void CodePageTest::windows1251Letters()
{
    const QString text = codepage::decode("\xC0\xFF\xA8\xB8\xB9\x88", CodePage::Windows1251);
    QCOMPARE(text, QStringLiteral("АяЁё№€"));
}

void CodePageTest::unmappableBecomesQuestionMark()
{
    bool lossless = true;
    QCOMPARE(codepage::encode(u"aä€😀b", CodePage::Windows1251, &lossless), QByteArray("a?\x88?b"));
    QVERIFY(!lossless);
    QCOMPARE(codepage::unicodeToWindows1251(0x00E4), -1);
}

void CodePageTest::utf8Encoding()
{
    bool lossless = false;
    QCOMPARE(codepage::encode(u"Ж😀", CodePage::Utf8, &lossless), QByteArray("\xD0\x96\xF0\x9F\x98\x80"));
    QVERIFY(lossless);
}

void CodePageTest::detectedDecoding()
{
    CodePage page = CodePage::Utf8;
    QCOMPARE(codepage::decodeDetected("\xD0\x96", &page), QStringLiteral("Ж"));
    QCOMPARE(page, CodePage::Utf8);
    QCOMPARE(codepage::decodeDetected("\xC6", &page), QStringLiteral("Ж"));
    QCOMPARE(page, CodePage::Windows1251);
}

void CodePageTest::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one line") << "abc" << QStringList{"abc"};
    QTest::newRow("final break") << "abc\r\n" << QStringList{"abc"};
    QTest::newRow("crlf") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("lf") << "a\nb\n" << QStringList{"a", "b"};
    QTest::newRow("cr") << "a\rb\r" << QStringList{"a", "b"};
    QTest::newRow("lf cr is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("mixed") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("empty lines") << "\r\n\r\nx" << QStringList{"", "", "x"};
    QTest::newRow("break only") << "\r\n" << QStringList{""};
    QTest::newRow("two final breaks") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("nul ends text") << QString::fromUtf16(u"a\nb\0c\nd", 7) << QStringList{"a", "b"};
    QTest::newRow("nul first") << QString(QChar(0)) + "abc" << QStringList();
}

void CodePageTest::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(textlines::split(text), lines);
}

void CodePageTest::joinCrLf()
{
    QCOMPARE(textlines::joinCrLf({}), QString());
    QCOMPARE(textlines::joinCrLf({"a"}), QStringLiteral("a\r\n"));
    QCOMPARE(textlines::joinCrLf({"a", "", "b"}), QStringLiteral("a\r\n\r\nb\r\n"));
}

void CodePageTest::textBeforeAfter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("no separator") << "abc" << "abc" << "";
    QTest::newRow("separator first") << "~x" << "" << "x";
    QTest::newRow("separator last") << "x~" << "x" << "";
    QTest::newRow("first of several") << "a~b~c" << "a" << "b~c";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("separator alone") << "~" << "" << "";
}

void CodePageTest::textBeforeAfter()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(textlines::TextBefore(text, u'~'), before);
    QCOMPARE(textlines::TextAfter(text, u'~'), after);
}

QTEST_GUILESS_MAIN(CodePageTest)
#include "tst_platform_codepage.moc"
