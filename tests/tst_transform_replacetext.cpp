// Replacing every occurrence of a find text regardless of letter case: the
// text the replace dialog puts in for the selection.

#include "transform/replacetext.h"

#include <QTest>

using namespace transform;

class ReplaceTextTest : public QObject {
    Q_OBJECT
private slots:
    void replaceAllIgnoringCase_data();
    void replaceAllIgnoringCase();
};

void ReplaceTextTest::replaceAllIgnoringCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every case of td") << "<td>td TD tD Td</Td>" << "td" << "th" << "<th>th th th th</th>";
    QTest::newRow("Cyrillic cases") << "ДОМ Дом дОм" << "дом" << "кот" << "кот кот кот";
    QTest::newRow("Cyrillic find in upper case") << "ёлка Ёлка" << "ЁЛКА" << "ель" << "ель ель";
    QTest::newRow("no overlap") << "aaaaa" << "aa" << "b" << "bba";
    QTest::newRow("replaced text not searched again") << "xax" << "a" << "aa" << "xaax";
    QTest::newRow("to nothing") << "a-b-c" << "-" << "" << "abc";
    QTest::newRow("no match") << "abc" << "xyz" << "q" << "abc";
    QTest::newRow("empty find text") << "td td" << "" << "th" << "td td";
    QTest::newRow("find longer than the text") << "td" << "tdx" << "q" << "td";
    QTest::newRow("across lines") << "a\r\nA" << "a" << "b" << "b\r\nb";
    QTest::newRow("surrogate pair") << "x😀x" << "😀" << "y" << "xyx";
}

void ReplaceTextTest::replaceAllIgnoringCase()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(transform::replaceAllIgnoringCase(text, find, replacement), expected);
}

QTEST_GUILESS_MAIN(ReplaceTextTest)
#include "tst_transform_replacetext.moc"
