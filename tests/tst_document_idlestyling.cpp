// Colours of a large text are worked out in idle time: a jump to its end
// paints before they are known (the paint styles nothing), they arrive in
// the background, and whatever reads them (the look of a character, the
// match of a bracket, a new highlighter) sees the right ones at once.

#include "document/editor/editor.h"
#include "support/editorsteps.h"

#include <Qsci/qsciscintillabase.h>

#include <QMainWindow>
#include <QTest>

using namespace document;

using Sci = QsciScintillaBase;

namespace {

constexpr int kFillerLines = 150000;   // about 8 MB: far more than a paint styles

struct LargeText {
    QMainWindow frame;
    Editor *editor = new Editor;
    QStringList lines;

    explicit LargeText(const QString &last)
    {
        frame.setCentralWidget(editor);
        frame.resize(600, 400);
        frame.show();
        if (!QTest::qWaitForWindowExposed(&frame))
            qFatal("no window");
        QByteArray text;
        for (int i = 0; i < kFillerLines; ++i)
            text += "<p class=\"x\">Строка " + QByteArray::number(i) + " &amp; ещё</p>\n";
        text += last.toUtf8();
        loadText(editor, QString::fromUtf8(text));
    }
    Sci *control() const { return static_cast<Sci *>(editor->editorWidget()); }
    long styledTo() const { return control()->SendScintilla(Sci::SCI_GETENDSTYLED); }
    long length() const { return control()->SendScintilla(Sci::SCI_GETLENGTH); }
    int lastLine() const { return editor->lineCount(); }
};

const QColor gray(128, 128, 128), teal(0, 128, 128);

} // namespace

class IdleStylingTest : public QObject {
    Q_OBJECT
private slots:
    void jumpToTheEndShowsBeforeTheColoursAndTheyFollow();
    void lookOfACharacterIsRightBeforeTheColoursArrive();
    void bracketMatchIgnoresBracketsInStringsBeforeTheColoursArrive();
    void newHighlighterStylesInIdleTime();
};

void IdleStylingTest::jumpToTheEndShowsBeforeTheColoursAndTheyFollow()
{
    LargeText t(QStringLiteral("<!-- the end -->"));
    t.editor->focusEditor();
    QTest::keyClick(t.editor->editorWidget(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(t.editor->caretLine(), t.lastLine());
    const long styled = t.styledTo();
    QVERIFY(styled < t.length() / 2);
    t.editor->editorWidget()->repaint();
    QCOMPARE(t.styledTo(), styled);   // shown, but not yet coloured
    const long commentAt = t.length() - 3;
    QTRY_COMPARE_WITH_TIMEOUT(t.control()->SendScintilla(Sci::SCI_GETSTYLEAT, commentAt), 9L, 60000);   // a comment
}

void IdleStylingTest::lookOfACharacterIsRightBeforeTheColoursArrive()
{
    LargeText t(QStringLiteral("<!-- the end -->"));
    t.editor->setCaret(t.lastLine(), 1);
    QVERIFY(t.styledTo() < t.length() / 2);
    const CharacterLook look = t.editor->lookAt(t.lastLine(), 8);
    QCOMPARE(look.color, gray);
    QVERIFY(look.font.italic());
}

void IdleStylingTest::bracketMatchIgnoresBracketsInStringsBeforeTheColoursArrive()
{
    // Uncoloured text matches a bracket of any class, so the ")" in the
    // string would be taken for the match.
    const QString last = QStringLiteral("<script>f(a, \")\", b);</script>");
    LargeText t(last);
    t.editor->setCaret(t.lastLine(), int(last.indexOf(QLatin1Char('('))) + 1);
    t.editor->focusEditor();
    QVERIFY(t.styledTo() < t.length() / 2);
    QTest::keySequence(t.editor->editorWidget(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    QCOMPARE(t.editor->caretColumn(), int(last.lastIndexOf(QLatin1Char(')'))) + 2);   // after it
}

void IdleStylingTest::newHighlighterStylesInIdleTime()
{
    LargeText t(QStringLiteral("// the end"));
    t.editor->editorWidget()->repaint();
    t.editor->setHighlighter(Highlighter::JavaScript);
    QVERIFY(t.styledTo() < t.length() / 2);   // not the whole text at once
    const CharacterLook look = t.editor->lookAt(t.lastLine(), 4);
    QCOMPARE(look.color, teal);   // a JavaScript comment
}

QTEST_MAIN(IdleStylingTest)
#include "tst_document_idlestyling.moc"
