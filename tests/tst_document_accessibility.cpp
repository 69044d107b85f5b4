// What a screen reader gets from the editor, asked through Qt's accessibility
// interface itself: offsets in code points over Cyrillic and characters
// outside the basic plane, the text around an offset, the caret, selections,
// edits and text attributes. With a client active (tst_document_x11_accessibility)
// the editor also sends notices.

#include "document/editor/editor.h"
#include "support/editorsteps.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

using namespace document;

using Sci = QsciScintillaBase;

namespace {

// 28 code points: "😀" stands at offset 13, "𝄞" at 18 (each two UTF-16
// units), the line breaks at 17, 24 and 25.
const QString kText = QStringLiteral("Привет, мир! 😀 ok\n𝄞 ноты\n\nЁж");
constexpr int kCount = 28;

// An editor holding kText in a shown window, and its accessible text.
struct Fixture {
    QMainWindow frame;
    Editor *editor = new Editor;
    QAccessibleInterface *accessible = nullptr;

    explicit Fixture(const QString &text = kText)
    {
        frame.setCentralWidget(editor);
        frame.resize(600, 400);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        loadText(editor, text);
        accessible = QAccessible::queryAccessibleInterface(editor->editorWidget());
        QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
    }
    QAccessibleTextInterface *text() const { return accessible->textInterface(); }
    QAccessibleEditableTextInterface *editable() const { return accessible->editableTextInterface(); }
    long lineIndex() const
    {
        return static_cast<Sci *>(editor->editorWidget())->SendScintilla(Sci::SCI_GETLINECHARACTERINDEX);
    }
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void describesAnEditableMultiLineText();
    void countsCodePoints();
    void textBetweenOffsets_data();
    void textBetweenOffsets();
    void textAtOffset_data();
    void textAtOffset();
    void textBeforeAndAfterOffset_data();
    void textBeforeAndAfterOffset();
    void caretOffset();
    void selections();
    void editsAreOneUndoStep();
    void noIndexWithoutAClient();
    void offsetsFollowEdits();
    void attributesOfAStyledRun();
};

void AccessibilityTest::describesAnEditableMultiLineText()
{
    Fixture f;
    QCOMPARE(f.accessible->role(), QAccessible::EditableText);
    const QAccessible::State state = f.accessible->state();
    QVERIFY(state.editable && state.multiLine && state.selectableText && !state.readOnly);
}

void AccessibilityTest::countsCodePoints()
{
    Fixture f;
    QCOMPARE(f.text()->characterCount(), kCount);
    Fixture empty(QString{});
    QCOMPARE(empty.text()->characterCount(), 0);
    QCOMPARE(empty.text()->text(0, 0), QString());
}

void AccessibilityTest::textBetweenOffsets_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cyrillic word") << 8 << 11 << QStringLiteral("мир");
    QTest::newRow("emoji alone") << 13 << 14 << QStringLiteral("😀");
    QTest::newRow("across a line break") << 13 << 19 << QStringLiteral("😀 ok\n𝄞");
    QTest::newRow("empty lines") << 24 << 26 << QStringLiteral("\n\n");
    QTest::newRow("to the end") << 26 << kCount << QStringLiteral("Ёж");
    QTest::newRow("whole") << 0 << kCount << kText;
    QTest::newRow("beyond the end is clamped") << 26 << 99 << QStringLiteral("Ёж");
}

void AccessibilityTest::textBetweenOffsets()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    Fixture f;
    QCOMPARE(f.text()->text(from, to), text);
}

void AccessibilityTest::textAtOffset_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const int ch = QAccessible::CharBoundary, word = QAccessible::WordBoundary, line = QAccessible::LineBoundary;
    QTest::newRow("char: emoji") << 13 << ch << QStringLiteral("😀") << 13 << 14;
    QTest::newRow("char: clef") << 18 << ch << QStringLiteral("𝄞") << 18 << 19;
    QTest::newRow("char: line break") << 17 << ch << QStringLiteral("\n") << 17 << 18;
    QTest::newRow("char: at the end") << kCount << ch << QString() << kCount << kCount;
    QTest::newRow("word: Cyrillic") << 9 << word << QStringLiteral("мир") << 8 << 11;
    QTest::newRow("word: its first letter") << 8 << word << QStringLiteral("мир") << 8 << 11;
    QTest::newRow("word: emoji") << 13 << word << QStringLiteral("😀") << 13 << 14;
    QTest::newRow("word: blank") << 7 << word << QStringLiteral(" ") << 7 << 8;
    QTest::newRow("word: punctuation") << 6 << word << QStringLiteral(",") << 6 << 7;
    QTest::newRow("word: after the last") << kCount << word << QStringLiteral("Ёж") << 26 << kCount;
    QTest::newRow("line: second") << 20 << line << QStringLiteral("𝄞 ноты\n") << 18 << 25;
    QTest::newRow("line: empty") << 25 << line << QStringLiteral("\n") << 25 << 26;
    QTest::newRow("line: last") << 27 << line << QStringLiteral("Ёж") << 26 << kCount;
    QTest::newRow("paragraph is the line") << 3 << int(QAccessible::ParagraphBoundary)
                                           << QStringLiteral("Привет, мир! 😀 ok\n") << 0 << 18;
    QTest::newRow("no boundary") << 5 << int(QAccessible::NoBoundary) << kText << 0 << kCount;
    QTest::newRow("-1 is the end") << -1 << line << QStringLiteral("Ёж") << 26 << kCount;
    QTest::newRow("beyond the end") << kCount + 1 << ch << QString() << -1 << -1;
    QTest::newRow("negative") << -2 << word << QString() << -1 << -1;
}

void AccessibilityTest::textAtOffset()
{
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    Fixture f;
    int s = 0, e = 0;
    QCOMPARE(f.text()->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &s, &e), text);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void AccessibilityTest::textBeforeAndAfterOffset_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    const int ch = QAccessible::CharBoundary, word = QAccessible::WordBoundary, line = QAccessible::LineBoundary;
    QTest::newRow("char before the clef") << true << 19 << ch << QStringLiteral("𝄞") << 18 << 19;
    QTest::newRow("char after the emoji") << false << 13 << ch << QStringLiteral(" ") << 14 << 15;
    QTest::newRow("char before the start") << true << 0 << ch << QString() << -1 << -1;
    QTest::newRow("char before the end") << true << kCount << ch << QStringLiteral("ж") << 27 << kCount;
    QTest::newRow("word before a word") << true << 21 << word << QStringLiteral(" ") << 19 << 20;
    QTest::newRow("word after a word") << false << 15 << word << QStringLiteral("\n") << 17 << 18;
    QTest::newRow("line before") << true << 20 << line << QStringLiteral("Привет, мир! 😀 ok\n") << 0 << 18;
    QTest::newRow("line after") << false << 3 << line << QStringLiteral("𝄞 ноты\n") << 18 << 25;
    QTest::newRow("no line after the last") << false << 27 << line << QString() << -1 << -1;
}

void AccessibilityTest::textBeforeAndAfterOffset()
{
    QFETCH(bool, before);
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    Fixture f;
    int s = 0, e = 0;
    const auto type = QAccessible::TextBoundaryType(boundary);
    QCOMPARE(before ? f.text()->textBeforeOffset(offset, type, &s, &e) : f.text()->textAfterOffset(offset, type, &s, &e),
             text);
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void AccessibilityTest::caretOffset()
{
    Fixture f;
    f.editor->setCaret(2, 2);   // after the clef
    QCOMPARE(f.text()->cursorPosition(), 19);
    f.text()->setCursorPosition(27);
    QCOMPARE(f.editor->caretLine(), 4);
    QCOMPARE(f.editor->caretColumn(), 2);
    f.text()->setCursorPosition(14);   // after the emoji
    QCOMPARE(f.editor->caretLine(), 1);
    QCOMPARE(f.editor->caretColumn(), 15);
}

void AccessibilityTest::selections()
{
    Fixture f;
    QCOMPARE(f.text()->selectionCount(), 0);
    f.text()->setSelection(0, 8, 15);
    QCOMPARE(f.editor->selectedText(), QStringLiteral("мир! 😀 "));
    QCOMPARE(f.text()->selectionCount(), 1);
    int s = 0, e = 0;
    f.text()->selection(0, &s, &e);
    QCOMPARE(s, 8);
    QCOMPARE(e, 15);
    f.text()->removeSelection(0);
    QCOMPARE(f.text()->selectionCount(), 0);
    QVERIFY(!f.editor->hasSelection());

    f.editor->selectAll();
    f.text()->selection(0, &s, &e);
    QCOMPARE(s, 0);
    QCOMPARE(e, kCount);
    f.text()->selection(1, &s, &e);   // there is no second one
    QCOMPARE(s, 0);
    QCOMPARE(e, 0);
}

void AccessibilityTest::editsAreOneUndoStep()
{
    Fixture f;
    QSignalSpy changed(f.editor, &Editor::changed);
    f.editable()->insertText(13, QStringLiteral("🙂"));
    QCOMPARE(f.editor->line(0), QStringLiteral("Привет, мир! 🙂😀 ok"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(f.editor->isModified());
    f.editable()->replaceText(27, kCount + 1, QStringLiteral("Ель\r\nend"));
    QCOMPARE(f.editor->lines().mid(3), QStringList({QStringLiteral("Ель"), QStringLiteral("end")}));
    f.editable()->deleteText(7, 14);
    QCOMPARE(f.editor->line(0), QStringLiteral("Привет,😀 ok"));
    QCOMPARE(changed.count(), 3);
    f.editor->undo();
    f.editor->undo();
    f.editor->undo();
    QCOMPARE(f.editor->lines().join(QLatin1Char('\n')), kText);
    QVERIFY(!f.editor->isModified());
}

void AccessibilityTest::noIndexWithoutAClient()
{
    Fixture f;
    QCOMPARE(f.lineIndex(), long(Sci::SC_LINECHARACTERINDEX_NONE));
    // Asked all the same, it answers.
    QCOMPARE(f.text()->characterCount(), kCount);
}

void AccessibilityTest::offsetsFollowEdits()
{
    Fixture f;
    int s = 0, e = 0;
    QCOMPARE(f.text()->textAtOffset(27, QAccessible::CharBoundary, &s, &e), QStringLiteral("ж"));
    f.editor->setCaret(1, 1);
    f.editor->ReplaceSelection(QStringLiteral("Ещё 🙃\r\n"));   // 6 code points more before it
    QCOMPARE(f.text()->characterCount(), kCount + 6);
    QCOMPARE(f.text()->textAtOffset(33, QAccessible::CharBoundary, &s, &e), QStringLiteral("ж"));
    QCOMPARE(s, 33);
    f.editor->setCaret(4, 1);
    f.editor->ReplaceSelection(QStringLiteral("\r\n"));
    f.editor->setCaret(1, 1);
    f.editor->deleteSelection();
    f.text()->setSelection(0, 0, 6);
    f.editor->deleteSelection();
    QCOMPARE(f.text()->characterCount(), kCount + 1);
    QCOMPARE(f.text()->textAtOffset(26, QAccessible::LineBoundary, &s, &e), QStringLiteral("\n"));
    QCOMPARE(s, 26);
}

void AccessibilityTest::attributesOfAStyledRun()
{
    Fixture f(QStringLiteral("<!-- x -->\n<b>Ёж</b>"));
    int s = 0, e = 0;
    const QString comment = f.text()->attributes(2, &s, &e);
    QCOMPARE(s, 0);
    QCOMPARE(e, 10);
    QVERIFY2(comment.contains(QLatin1String("font-style:italic;")), qPrintable(comment));
    QVERIFY2(comment.contains(QLatin1String("color:rgb(128,128,128);")), qPrintable(comment));
    const QString text = f.text()->attributes(14, &s, &e);
    QCOMPARE(s, 14);
    QCOMPARE(e, 16);
    QVERIFY2(text.contains(QLatin1String("font-style:normal;")), qPrintable(text));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_document_accessibility.moc"
