#include "transform/selectiontransforms.h"

#include <QRandomGenerator>
#include <QTest>

using namespace transform;

using namespace selectiontransforms;

namespace {

// Tag removal exactly as the command defines it: delete the run from the
// first "<" to the first ">" after it, until no such run is left.
QString stripTagsByRepeating(QString text)
{
    for (;;) {
        const qsizetype open = text.indexOf(u'<');
        if (open < 0)
            return text;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            return text;
        text.remove(open, close - open + 1);
    }
}

} // namespace

class SelectionTransformsTest : public QObject
{
    Q_OBJECT

private slots:
    void stripTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tags") << "<b>bold</b> text" << "bold text";
        QTest::newRow("open at end") << "a<b>c<d" << "ac<d";
        QTest::newRow("lone close before") << "x > y <b>z</b>" << "x > y z";
        QTest::newRow("nested") << "<a<b>>" << ">";
        QTest::newRow("no tags") << "a > b & c &amp; d\r\n" << "a > b & c &amp; d\r\n";
        QTest::newRow("entities and breaks") << "<p>&lt;x&gt;</p>\r\n<br>" << "&lt;x&gt;\r\n";
        QTest::newRow("tag over lines") << "a<span\r\nclass=x>b" << "ab";
        QTest::newRow("empty tag") << "<>" << "";
        QTest::newRow("only open") << "<<<" << "<<<";
        QTest::newRow("empty") << "" << "";
    }

    void stripTags()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(stripTagsByRepeating(text), expected);
        QCOMPARE(StripTags(text), expected);
    }

    void stripTagsMatchesRepeatedDeletion()
    {
        QRandomGenerator random(20240601);
        const char16_t alphabet[] = {u'<', u'>', u'a'};
        for (int round = 0; round < 20000; ++round) {
            QString text;
            const int length = random.bounded(13);
            for (int i = 0; i < length; ++i)
                text += QChar(alphabet[random.bounded(3)]);
            QCOMPARE(StripTags(text), stripTagsByRepeating(text));
        }
    }

    void reverseCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word") << "abc" << "cba";
        QTest::newRow("two lines") << "ab\r\ncd" << "dc\n\rba";
        QTest::newRow("emoji") << QString::fromUtf8("a😀bц") << QString::fromUtf8("цb😀a");
        QTest::newRow("lone surrogate") << "a" + QString(QChar(0xD800)) + "b" << "b" + QString(QChar(0xD800)) + "a";
        QTest::newRow("empty") << "" << "";
    }

    void reverseCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(selectiontransforms::reverseCharacters(text), expected);
    }

    void deleteSpaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("spaces") << "a b  c" << "abc";
        QTest::newRow("tab") << "one\ttwo three" << "one\ttwothree";
        QTest::newRow("no-break space and breaks")
            << QString::fromUtf8("a\u00A0b \r\n c") << QString::fromUtf8("a\u00A0b\r\nc");
        QTest::newRow("only spaces") << "   " << "";
        QTest::newRow("empty") << "" << "";
    }

    void deleteSpaces()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(selectiontransforms::deleteSpaces(text), expected);
    }

    void changeLines_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("list items") << "one\r\ntwo" << "<li>~</li>" << "<li>one</li>\r\n<li>two</li>\r\n";
        QTest::newRow("prefix only") << "one\r\ntwo" << "> " << "> one\r\n> two\r\n";
        QTest::newRow("suffix only") << "one\r\ntwo" << "~;" << "one;\r\ntwo;\r\n";
        QTest::newRow("second tilde in suffix") << "x" << "a~b~c" << "axb~c\r\n";
        QTest::newRow("cancelled box") << "one\r\ntwo" << "" << "one\r\ntwo\r\n";
        QTest::newRow("final break") << "one\r\n" << "[~]" << "[one]\r\n";
        QTest::newRow("empty line kept") << "a\r\n\r\nb" << "[~]" << "[a]\r\n[]\r\n[b]\r\n";
        QTest::newRow("lone CR and LF") << "a\rb\nc" << "[~]" << "[a]\r\n[b]\r\n[c]\r\n";
        QTest::newRow("empty selection") << "" << "[~]" << "";
    }

    void changeLines()
    {
        QFETCH(QString, selected);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        QCOMPARE(selectiontransforms::changeLines(selected, answer), expected);
    }

    void numberLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("oneEmptyLine");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("two lines") << QByteArray("a\nb") << false << QByteArray("0   a\n1   b");
        QTest::newRow("numbered again") << QByteArray("0   a\n1   b") << false
                                        << QByteArray("0   0   a\n1   1   b");
        QTest::newRow("no lines") << QByteArray() << false << QByteArray();
        QTest::newRow("one empty line") << QByteArray() << true << QByteArray("0   ");
        QTest::newRow("empty first and last lines") << QByteArray("\n\xd1\x86\n") << false
                                                    << QByteArray("0   \n1   \xd1\x86\n2   ");
        QTest::newRow("only line breaks") << QByteArray("\n\n") << true << QByteArray("0   \n1   \n2   ");
        // The flag speaks for an empty text only.
        QTest::newRow("a text has its own lines") << QByteArray("x") << false << QByteArray("0   x");
    }

    void numberLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, oneEmptyLine);
        QTEST(selectiontransforms::numberLines(text, oneEmptyLine), "expected");
    }

    // Numbers of every width fit, up to the widest one.
    void numberLinesOfManyLines()
    {
        for (int count : {10, 11, 100, 101, 1000, 10001}) {
            QByteArray text;
            QByteArray expected;
            for (int i = 0; i < count; ++i) {
                text += QByteArray(i > 0 ? "\n" : "") + "line";
                expected += QByteArray(i > 0 ? "\n" : "") + QByteArray::number(i) + "   line";
            }
            QCOMPARE(selectiontransforms::numberLines(text, false), expected);
        }
    }
};

QTEST_GUILESS_MAIN(SelectionTransformsTest)
#include "tst_transform_selection.moc"
