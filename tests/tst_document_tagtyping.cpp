// Writing HTML in a real editor with real key events: the list of names as
// a tag is typed, which never changes what typing puts in; end tags put in
// by closing tags, one undo step each; the pair of tags around the caret,
// marked, and the jump to the partner, near and far.

#include "document/editor/editor.h"
#include "document/editor/editorindicators.h"
#include "support/editorsteps.h"

#include <Qsci/qsciscintilla.h>

#include <QListWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

using namespace document;

namespace {

using Sci = QsciScintillaBase;

// A shown, focused editor, so that keys, paints and the list take their real paths.
struct Shown {
    QMainWindow window;
    Editor *editor = new Editor;

    Shown()
    {
        window.setCentralWidget(editor);
        window.resize(700, 500);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the editor's window was not exposed");
        window.activateWindow();
        editor->focusEditor();
    }

    Sci *control() const { return static_cast<Sci *>(editor->editorWidget()); }
    bool listShown() const { return control()->SendScintilla(Sci::SCI_AUTOCACTIVE); }
    // The names the open list shows, in its order.
    QStringList listed() const
    {
        QStringList names;
        for (QListWidget *list : control()->findChildren<QListWidget *>())
            if (list->isVisible())
                for (int i = 0; i < list->count(); ++i)
                    names << list->item(i)->text();
        return names;
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editor->editorWidget(), key, modifiers);
    }
    QByteArray bytes() const { return editor->copyOfTextUtf8(); }
    qint64 caret() const { return editor->selectionStartByte(); }
    bool marked(unsigned long indicator, qint64 at) const
    {
        return control()->SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, long(at)) != 0;
    }
    // The bytes an indicator covers, as [from, to) ranges.
    QList<QPair<qint64, qint64>> ranges(unsigned long indicator) const
    {
        QList<QPair<qint64, qint64>> found;
        const long length = control()->SendScintilla(Sci::SCI_GETLENGTH);
        for (long at = 0; at < length;) {
            const long end = control()->SendScintilla(Sci::SCI_INDICATOREND, indicator, at);
            if (marked(indicator, at))
                found.append({at, end});
            if (end <= at)
                break;
            at = end;
        }
        return found;
    }
    // The control tells what depends on the caret when it paints.
    void repaint() const { control()->viewport()->repaint(); }
    // The marks of the pair around the caret, once it has been painted.
    QList<QPair<qint64, qint64>> pairMarks() const
    {
        repaint();
        return ranges(indicators::kTagPair);
    }
};

} // namespace

class TagTypingTest : public QObject {
    Q_OBJECT
private slots:
    void typingPutsInExactlyWhatIsTyped_data();
    void typingPutsInExactlyWhatIsTyped();
    void theListFollowsWhatIsTyped();
    void tabOrEnterAfterAMoveTakesTheEntry_data();
    void tabOrEnterAfterAMoveTakesTheEntry();
    void escClosesTheListAndNotTheWindow();
    void tabWithoutAListIsATab();
    void endTagListNamesTheInnermostFirst();
    void closingTagsPutInEndTagsOneUndoEach_data();
    void closingTagsPutInEndTagsOneUndoEach();
    void thePairAroundTheCaretIsMarked_data();
    void thePairAroundTheCaretIsMarked();
    void anEditThatEndsThePairLeavesNoMark();
    void jumpGoesToThePartnerAndBack();
    void aFarPartnerIsMarkedOffTheKeyPath();
};

void TagTypingTest::typingPutsInExactlyWhatIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("lineBreak");   // Enter pressed after the text
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("<p>x</p>") << "<p>x</p>" << false << QByteArray("<p>x</p>");
    QTest::newRow("<br> and Enter") << "<br>" << true << QByteArray("<br>\n");
    QTest::newRow("a part of a name and Enter") << "<di" << true << QByteArray("<di\n");
    QTest::newRow("attributes") << "<a href=\"x\" title='y'>z</a>" << false
                                << QByteArray("<a href=\"x\" title='y'>z</a>");
    QTest::newRow("a name no list has") << "<my-tag data-x=1></my-tag>" << false
                                        << QByteArray("<my-tag data-x=1></my-tag>");
    QTest::newRow("upper case") << "<UL><LI>a</UL>" << false << QByteArray("<UL><LI>a</UL>");
    QTest::newRow("less than in text") << "a < b and c <d" << true << QByteArray("a < b and c <d\n");
}

void TagTypingTest::typingPutsInExactlyWhatIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, lineBreak);
    QFETCH(QByteArray, bytes);
    for (const bool suggest : {true, false}) {
        Shown s;
        s.editor->setTagSuggestions(suggest);
        bool listSeen = false;
        for (const QChar c : typed) {
            typeText(s.editor, c);
            listSeen = listSeen || s.listShown();
        }
        if (lineBreak)
            s.key(Qt::Key_Return);
        QCOMPARE(s.bytes(), bytes);
        QCOMPARE(listSeen, suggest);
        QVERIFY(!lineBreak || !s.listShown());
    }
}

void TagTypingTest::theListFollowsWhatIsTyped()
{
    Shown s;
    typeText(s.editor, "<");
    QVERIFY(s.listShown());
    QCOMPARE(s.listed().first(), QStringLiteral("a"));
    QVERIFY(!s.listed().contains(QStringLiteral("font")));   // HTML5's names only
    typeText(s.editor, "d");
    QVERIFY(s.listed().contains(QStringLiteral("dl")));
    typeText(s.editor, "i");
    QCOMPARE(s.listed(), QStringList({"dialog", "div"}));
    s.key(Qt::Key_Backspace);
    QVERIFY(s.listed().contains(QStringLiteral("dl")));
    typeText(s.editor, "iv class=\"a\" ");
    QVERIFY(s.listShown());   // the attributes of div
    QVERIFY(s.listed().contains(QStringLiteral("id")));
    QVERIFY(!s.listed().contains(QStringLiteral("class")));
    typeText(s.editor, "zz");
    QVERIFY(!s.listShown());   // nothing begins so
    QCOMPARE(s.bytes(), QByteArray("<div class=\"a\" zz"));
}

void TagTypingTest::tabOrEnterAfterAMoveTakesTheEntry_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << QByteArray("<dialog");
    QTest::newRow("Down, Tab") << QList<int>{Qt::Key_Down, Qt::Key_Tab} << QByteArray("<div");
    QTest::newRow("Down, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Return} << QByteArray("<div");
    QTest::newRow("Down, Up, Enter") << QList<int>{Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
                                     << QByteArray("<dialog");
    QTest::newRow("Enter alone") << QList<int>{Qt::Key_Return} << QByteArray("<Di\n");
}

void TagTypingTest::tabOrEnterAfterAMoveTakesTheEntry()
{
    QFETCH(QList<int>, keys);
    QFETCH(QByteArray, bytes);
    Shown s;
    typeText(s.editor, "<Di");
    for (const int key : keys)
        s.key(Qt::Key(key));
    QCOMPARE(s.bytes(), bytes);
    QVERIFY(!s.listShown());
}

void TagTypingTest::escClosesTheListAndNotTheWindow()
{
    Shown s;
    QSignalSpy escape(s.editor, &Editor::escapePressed);
    typeText(s.editor, "<p ");
    QVERIFY(s.listShown());
    s.key(Qt::Key_Escape);
    QVERIFY(!s.listShown());
    QCOMPARE(escape.count(), 0);
    s.key(Qt::Key_Escape);
    QCOMPARE(escape.count(), 1);
    QCOMPARE(s.bytes(), QByteArray("<p "));
}

void TagTypingTest::tabWithoutAListIsATab()
{
    for (const bool suggest : {true, false}) {
        Shown s;
        s.editor->setTagSuggestions(suggest);
        typeText(s.editor, "<p>a");
        s.key(Qt::Key_Tab);
        QCOMPARE(s.bytes(), QByteArray("<p>a    "));   // to the next tab stop, as spaces
    }
}

void TagTypingTest::endTagListNamesTheInnermostFirst()
{
    Shown s;
    loadText(s.editor, "<div>\n<ul>\n<li>one</li>\n<li>two\n");
    s.editor->setCaret(5, 1);
    typeText(s.editor, "</");
    QCOMPARE(s.listed().mid(0, 4), QStringList({"li", "ul", "div", "a"}));
    s.key(Qt::Key_Tab);
    QCOMPARE(s.bytes(), QByteArray("<div>\n<ul>\n<li>one</li>\n<li>two\n</li"));
}

void TagTypingTest::closingTagsPutInEndTagsOneUndoEach_data()
{
    QTest::addColumn<QString>("before");     // loaded; the caret at its end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("closed");  // with closing tags on
    QTest::addColumn<int>("caret");          // in bytes, with closing tags on
    QTest::newRow("start tag") << "" << "<p>" << QByteArray("<p></p>") << 3;
    QTest::newRow("with an attribute") << "" << "<td colspan=2>" << QByteArray("<td colspan=2></td>") << 14;
    QTest::newRow("</ after text") << "<div>a" << "</" << QByteArray("<div>a</div>") << 12;
    QTest::newRow("void element") << "" << "<img src=a>" << QByteArray("<img src=a>") << 11;
}

void TagTypingTest::closingTagsPutInEndTagsOneUndoEach()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QByteArray, closed);
    QFETCH(int, caret);
    for (const bool close : {true, false}) {
        for (const bool suggest : {true, false}) {
            Shown s;
            s.editor->setTagClosing(close);
            s.editor->setTagSuggestions(suggest);
            loadText(s.editor, before);
            s.editor->setCaret(1, before.size() + 1);
            typeText(s.editor, typed);
            const QByteArray typedBytes = (before + typed).toUtf8();
            QCOMPARE(s.bytes(), close ? closed : typedBytes);
            QCOMPARE(s.caret(), close ? caret : typedBytes.size());
            QVERIFY(!s.listShown() || !close || typed != "</");
            // The end tag put in goes with one undo; what was typed stays.
            s.editor->undo();
            QCOMPARE(s.bytes(), close && closed != typedBytes ? typedBytes : before.toUtf8());
        }
    }
}

void TagTypingTest::thePairAroundTheCaretIsMarked_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    // [from, to) of the marked pair, or of the unmatched tag.
    QTest::addColumn<QList<int>>("pair");
    QTest::addColumn<QList<int>>("unmatched");
    const QString nested = "<div>\n<div>x</div>\n</div>";
    QTest::newRow("outer start") << nested << 1 << 2 << QList<int>{0, 5, 19, 25} << QList<int>{};
    QTest::newRow("inner end") << nested << 2 << 9 << QList<int>{6, 11, 12, 18} << QList<int>{};
    QTest::newRow("outer end") << nested << 3 << 1 << QList<int>{0, 5, 19, 25} << QList<int>{};
    QTest::newRow("unmatched start") << "<div><span>x</div>" << 1 << 8 << QList<int>{} << QList<int>{5, 11};
    QTest::newRow("unmatched end") << "<p>x</div>" << 1 << 7 << QList<int>{} << QList<int>{4, 10};
    QTest::newRow("text") << nested << 2 << 6 << QList<int>{} << QList<int>{};
    QTest::newRow("void element") << "<p><br></p>" << 1 << 5 << QList<int>{} << QList<int>{};
}

void TagTypingTest::thePairAroundTheCaretIsMarked()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QList<int>, pair);
    QFETCH(QList<int>, unmatched);
    Shown s;
    loadText(s.editor, text);
    s.editor->setCaret(line, column);
    QList<QPair<qint64, qint64>> expected;
    for (int i = 0; i + 1 < pair.size(); i += 2)
        expected.append({pair[i], pair[i + 1]});
    QCOMPARE(s.pairMarks(), expected);
    expected.clear();
    for (int i = 0; i + 1 < unmatched.size(); i += 2)
        expected.append({unmatched[i], unmatched[i + 1]});
    QCOMPARE(s.ranges(indicators::kTagUnmatched), expected);
    // Marks are no edit.
    QVERIFY(!s.editor->isModified());
}

void TagTypingTest::anEditThatEndsThePairLeavesNoMark()
{
    Shown s;
    loadText(s.editor, "<b>x</b>");
    s.editor->setCaret(1, 3); // after the b of <b>
    QCOMPARE(s.pairMarks(), (QList<QPair<qint64, qint64>>{{0, 3}, {4, 8}}));
    // <br> is void: no pair is left, and nothing of the old marks, which the
    // insertion moved, stays behind.
    typeText(s.editor, "r");
    QCOMPARE(s.bytes(), QByteArray("<br>x</b>"));
    QCOMPARE(s.pairMarks(), (QList<QPair<qint64, qint64>>{}));
    QCOMPARE(s.ranges(indicators::kTagUnmatched), (QList<QPair<qint64, qint64>>{}));
}

void TagTypingTest::jumpGoesToThePartnerAndBack()
{
    Shown s;
    loadText(s.editor, "<ul>\n<li><ul><li>x</li></ul></li>\n</ul>");
    s.editor->setCaret(2, 3);   // in the outer <li>
    s.editor->jumpToMatchingTag();
    QCOMPARE(caretOf(s.editor), qMakePair(2, 24));   // before its </li>
    s.editor->jumpToMatchingTag();
    QCOMPARE(caretOf(s.editor), qMakePair(2, 1));
    s.editor->setCaret(2, 13);   // in text: no pair
    s.editor->jumpToMatchingTag();
    QCOMPARE(caretOf(s.editor), qMakePair(2, 13));
    QVERIFY(!s.editor->isModified());
}

void TagTypingTest::aFarPartnerIsMarkedOffTheKeyPath()
{
    Shown s;
    QByteArray text = "<div>\n";
    while (text.size() < 5 * 1024 * 1024)
        text += "<p class=\"x\">text <b>bold</b> &amp; more</p>\n";
    text += "</div>";
    s.editor->loadUtf8(text, text.size());
    s.editor->setCaret(1, 2);
    s.repaint();
    // Not found within the first megabyte: nothing marked yet, the caret free.
    QVERIFY(s.ranges(indicators::kTagPair).isEmpty());
    // A move to a near tag meanwhile wins over the far search.
    const QList<QPair<qint64, qint64>> near{{6, 19}, {46, 50}};
    s.editor->setCaret(2, 3);
    QCOMPARE(s.pairMarks(), near);
    QTest::qWait(100);
    QCOMPARE(s.ranges(indicators::kTagPair), near);
    // Back at the far one, its partner is marked in the steps.
    s.editor->setCaret(1, 2);
    s.repaint();
    QTRY_COMPARE(s.ranges(indicators::kTagPair).size(), 2);
    QCOMPARE(s.ranges(indicators::kTagPair).last(), qMakePair(qint64(text.size() - 6), qint64(text.size())));
}

QTEST_MAIN(TagTypingTest)
#include "tst_document_tagtyping.moc"
