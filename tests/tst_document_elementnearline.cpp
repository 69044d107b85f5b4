// Which element of a page's source stands nearest a line, as the page's own
// lists of elements count them.

#include "document/tags/elementnearline.h"

#include <QtTest>

using namespace document::tags;

class ElementNearLineTest : public QObject {
    Q_OBJECT
private slots:
    void nearestShownElement_data();
    void nearestShownElement();
    void scriptNamesTheElement();
};

// Each row gives a source and a line to ask about, then the element expected there: its lower-case
// name, its number among elements of that name, and the line it opens on.
void ElementNearLineTest::nearestShownElement_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("name");   // empty: none
    QTest::addColumn<int>("ordinal");
    QTest::addColumn<int>("elementLine");

    // The rows count on these lines: body opens on 7, the p elements on 8, 9 and 13, and 10 to 12
    // are blank. Ordinals start at 0, so the p on 9 is number 1 and the p on 13 is number 2.
    const QByteArray page = "<!DOCTYPE html>\n<html>\n<head>\n<title>T</title>\n<meta charset=\"utf-8\">\n</head>\n"
                            "<body>\n<p>one</p>\n<p>two</p>\n\n\n\n<p>three</p>\n</body>\n</html>\n";
    QTest::newRow("on its line") << page << 9 << QByteArray("p") << 1 << 9;
    QTest::newRow("nearer below") << page << 12 << QByteArray("p") << 2 << 13;
    QTest::newRow("a tie goes to the one before") << page << 11 << QByteArray("p") << 1 << 9;
    QTest::newRow("past the last") << page << 40 << QByteArray("p") << 2 << 13;
    // Nothing of the head is shown: the body is nearest.
    QTest::newRow("in the head") << page << 4 << QByteArray("body") << 0 << 7;
    QTest::newRow("first of a line") << QByteArray("<div><p><b>x</b></p></div>\n<p>") << 1 << QByteArray("div") << 0
                                     << 1;
    QTest::newRow("upper case") << QByteArray("<P>a\n<DIV>\n<p>") << 3 << QByteArray("p") << 1 << 3;
    QTest::newRow("a comment holds no element")
        << QByteArray("<!-- <p>\n<p> -->\n<p>x</p>") << 2 << QByteArray("p") << 0 << 3;
    QTest::newRow("nor a script's text")
        << QByteArray("<p>\n<script>\nvar s = '<p>';\n</SCRIPT>\n<p>") << 4 << QByteArray("p") << 1 << 5;
    QTest::newRow("nor a text area's")
        << QByteArray("<textarea>\n<p>\n</textarea>\n<p>") << 2 << QByteArray("textarea") << 0 << 1;
    QTest::newRow("nor a server block") << QByteArray("<?php echo '<div>'; ?>\n<% x = \"<div>\" %>\n<div>") << 1
                                        << QByteArray("div") << 0 << 3;
    // If the quoted > closed the tag, the a inside the value would count and the last one would be
    // number 2.
    QTest::newRow("a > in a quoted value")
        << QByteArray("<a title=\"x > <a>\">\n<a>") << 2 << QByteArray("a") << 1 << 2;
    QTest::newRow("end tags count nothing") << QByteArray("<b></b>\n</b>\n<b>") << 3 << QByteArray("b") << 1 << 3;
    QTest::newRow("no element") << QByteArray("plain text\n< 3 > 2") << 1 << QByteArray() << 0 << 0;
    QTest::newRow("empty") << QByteArray() << 1 << QByteArray() << 0 << 0;
}

void ElementNearLineTest::nearestShownElement()
{
    QFETCH(QByteArray, html);
    QFETCH(int, line);
    QFETCH(QByteArray, name);
    QFETCH(int, ordinal);
    QFETCH(int, elementLine);

    const std::optional<SourceElement> found = elementNearLine(html, line);
    // A failed QCOMPARE leaves the function, so past this line both sides agree and the return
    // below keeps an empty result from being read.
    QCOMPARE(found.has_value(), !name.isEmpty());
    if (!found)
        return;
    QCOMPARE(found->name, name);
    QCOMPARE(found->ordinal, ordinal);
    QCOMPARE(found->line, elementLine);
}

void ElementNearLineTest::scriptNamesTheElement()
{
    // The ordinal goes in unchanged as the index, since getElementsByTagName lists count from 0
    // too: 3 is the fourth h2.
    const QString script = scrollToElementScript({"h2", 3, 10});
    QVERIFY(script.contains(QStringLiteral("getElementsByTagName('h2')[3]")));
    QVERIFY(script.contains(QStringLiteral("scrollIntoView({block: 'start'})")));
    // A name the parser took with a quote, a backslash or a letter beyond
    // ASCII in it stays one string of the script.
    const QByteArray name("x');alert(1);\\\xc3\xa4");
    QCOMPARE(elementNearLine("<" + name + ">", 1)->name, name);
    // ASCII letters and digits stay, the other characters become escapes. The last two bytes, c3
    // a4, are one UTF-8 letter and so give the single escape 00e4.
    QVERIFY(scrollToElementScript({name, 0, 1})
                .contains(QStringLiteral("getElementsByTagName('x\\u0027\\u0029\\u003balert\\u00281\\u0029"
                                         "\\u003b\\u005c\\u00e4')[0]")));
}

QTEST_GUILESS_MAIN(ElementNearLineTest)
#include "tst_document_elementnearline.moc"
