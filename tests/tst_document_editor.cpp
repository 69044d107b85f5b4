#include "document/editor/editor.h"
#include "support/editorsteps.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <Qsci/qsciscintillabase.h>

using Sci = QsciScintillaBase;

using namespace document;

class EditorTest : public QObject {
    Q_OBJECT

private:
    // A shown, focused editor in a frame window, so that key events and
    // shortcuts take their real paths.
    struct Shown {
        QMainWindow frame;
        Editor *editor = new Editor;
        Shown()
        {
            frame.setCentralWidget(editor);
            frame.resize(600, 400);
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            frame.activateWindow();
            editor->focusEditor();
            QTRY_VERIFY(editor->editorWidget()->hasFocus());
        }
    };

private slots:
    void replaceSelection_data();
    void replaceSelection();
    void replaceSelectionIsOneUndoStep();
    void replaceSelectionEmptyText();
    void replaceSelectionInVirtualSpace();
    void selectedTextHasCrLf();
    void lines_data();
    void lines();
    void setLinesIsOneStep();
    void appendLine();
    void appendLineKeepsALeadingEmptyLine();
    void modifiedFlag();
    void everyUndoStepIsKept();
    void characterCount();
    void caretBeyondLineEnd();
    void gotoLine_data();
    void gotoLine();
    void loadResetsState();
    void chunkedLoad();
    void keyBindings_data();
    void keyBindings();
    void frameKeysDoNotEdit_data();
    void frameKeysDoNotEdit();
    void frameShortcutWinsOverEditor();
    void bindingsWithoutCommand();
    void mouseRelease();
    void typedLineBreakTrimsTrailingBlanks();
    void typedCharactersRunTogetherInOneUndoStep();
    void smartTab();
    void escapeIsReported();
    void clipboard();
    void selectAllAndDelete();
    void contextMenu();
    void columnSelectionText();
    void replaceColumnSelection_data();
    void replaceColumnSelection();
    void selectionModeKeys_data();
    void selectionModeKeys();
    void extendingKeysMoveAsTheControlDoes_data();
    void extendingKeysMoveAsTheControlDoes();
};

void EditorTest::replaceSelection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");   // column 1-based on line 1, -1: no selection
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretColumn");

    QTest::newRow("insert at caret") << "abc" << -1 << -1 << "<b>" << QStringList{"<b>abc"} << 1 << 4;
    QTest::newRow("replace selection") << "Hello world" << 1 << 6 << "<b>Hello</b>"
                                       << QStringList{"<b>Hello</b> world"} << 1 << 13;
    QTest::newRow("CR LF") << "" << -1 << -1 << "a\r\nbc" << QStringList{"a", "bc"} << 2 << 3;
    QTest::newRow("lone CR") << "" << -1 << -1 << "a\rbc" << QStringList{"a", "bc"} << 2 << 3;
    QTest::newRow("lone LF") << "" << -1 << -1 << "a\nbc" << QStringList{"a", "bc"} << 2 << 3;
    QTest::newRow("mixed breaks") << "x" << 1 << 2 << "1\r\n2\r3\n4"
                                  << QStringList{"1", "2", "3", "4"} << 4 << 2;
    QTest::newRow("Cyrillic") << "дом" << 2 << 3 << "ЖЖ" << QStringList{"дЖЖм"} << 1 << 4;
}

void EditorTest::replaceSelection()
{
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(int, caretLine);
    QFETCH(int, caretColumn);

    Editor editor;
    loadText(&editor, before);
    if (selectFrom > 0) {
        editor.setCaret(1, selectFrom);
        for (int i = selectFrom; i < selectTo; ++i)
            QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    }
    QSignalSpy changed(&editor, &Editor::changed);
    editor.ReplaceSelection(text);
    QCOMPARE(editor.lines(), after);
    QCOMPARE(editor.caretLine(), caretLine);
    QCOMPARE(editor.caretColumn(), caretColumn);
    QVERIFY(!editor.hasSelection());
    QVERIFY(editor.isModified());
    QCOMPARE(changed.count(), 1);
}

void EditorTest::replaceSelectionIsOneUndoStep()
{
    Editor editor;
    loadText(&editor, "one\ntwo");
    editor.selectAll();
    editor.ReplaceSelection("a\r\nb\r\nc");
    editor.ReplaceSelection("d");
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"a", "b", "c"}));
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"one", "two"}));
    QVERIFY(!editor.isModified());
}

void EditorTest::replaceSelectionEmptyText()
{
    Editor editor;
    loadText(&editor, "abcdef");
    QSignalSpy changed(&editor, &Editor::changed);
    editor.ReplaceSelection(QString());
    QCOMPARE(editor.lines(), QStringList{"abcdef"});
    QVERIFY(!editor.isModified());
    QCOMPARE(changed.count(), 0);

    editor.setCaret(1, 2);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    changed.clear();
    editor.ReplaceSelection(QString());
    QCOMPARE(editor.lines(), QStringList{"adef"});
    QCOMPARE(editor.caretColumn(), 2);
    QCOMPARE(changed.count(), 1);
}

void EditorTest::replaceSelectionInVirtualSpace()
{
    Editor editor;
    loadText(&editor, "xyz\nlonger line");
    editor.setCaret(1, 7);
    QCOMPARE(editor.caretColumn(), 7);
    editor.ReplaceSelection("<br>");
    QCOMPARE(editor.line(0), QString("xyz   <br>"));
    QCOMPARE(editor.caretColumn(), 11);
    editor.undo();
    QCOMPARE(editor.line(0), QString("xyz"));
}

void EditorTest::selectedTextHasCrLf()
{
    Editor editor;
    loadText(&editor, "ab\ncd\nef");
    QCOMPARE(editor.selectedText(), QString());
    editor.setCaret(1, 2);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(editor.selectedText(), QString("b\r\ncd\r\ne"));
}

void EditorTest::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("one line") << "abc" << QStringList{"abc"};
    QTest::newRow("break at end") << "a\n" << QStringList{"a", ""};
    QTest::newRow("blank middle") << "a\n\nb" << QStringList{"a", "", "b"};
    QTest::newRow("only a break") << "\n" << QStringList{"", ""};
}

void EditorTest::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    Editor editor;
    editor.ReplaceSelection(text);
    QCOMPARE(editor.lineCount(), lines.size());
    QCOMPARE(editor.lines(), lines);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(editor.line(i), lines.at(i));
}

void EditorTest::setLinesIsOneStep()
{
    Editor editor;
    loadText(&editor, "a\nb\nc");
    editor.setCaret(2, 2);
    QSignalSpy changed(&editor, &Editor::changed);
    editor.setLines({"1 a", "2 b", "3 c"});
    QCOMPARE(editor.lines(), (QStringList{"1 a", "2 b", "3 c"}));
    QCOMPARE(changed.count(), 1);
    QVERIFY(editor.isModified());
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 2);
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"a", "b", "c"}));
    QVERIFY(!editor.isModified());
}

void EditorTest::appendLine()
{
    Editor editor;
    loadText(&editor, "first\nsecond");
    editor.setCaret(1, 2);
    editor.ReplaceSelection("X");
    editor.setCaret(1, 1);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    editor.setModified(false);
    QSignalSpy changed(&editor, &Editor::changed);

    editor.appendLine("third");
    editor.appendLine(QString());
    QCOMPARE(editor.lines(), (QStringList{"fXirst", "second", "third", ""}));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!editor.isModified());
    QVERIFY(!editor.hasSelection());
    QCOMPARE(editor.caretLine(), 1);
    QCOMPARE(editor.caretColumn(), 2);
    QCOMPARE(editor.characterCount(), qint64(17));

    // The earlier step is still there and the appended lines survive its undo.
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"first", "second", "third", ""}));
    QVERIFY(!editor.isModified());
}

void EditorTest::appendLineKeepsALeadingEmptyLine()
{
    Editor editor;
    editor.appendLine(QString());
    QCOMPARE(editor.lineCount(), 1);
    editor.appendLine("<html>");
    QCOMPARE(editor.lines(), (QStringList{"", "<html>"}));
}

void EditorTest::modifiedFlag()
{
    Editor editor;
    loadText(&editor, "abc");
    QVERIFY(!editor.isModified());
    editor.ReplaceSelection("1");
    editor.ReplaceSelection("2");
    QVERIFY(editor.isModified());
    editor.setModified(false);
    QVERIFY(!editor.isModified());
    editor.undo();
    QVERIFY(editor.isModified());   // the history still holds a step
    editor.undo();
    QVERIFY(!editor.isModified());
    QSignalSpy changed(&editor, &Editor::changed);
    editor.undo();                  // nothing left: no change
    QCOMPARE(changed.count(), 0);
    editor.redo();
    QVERIFY(editor.isModified());
    QCOMPARE(changed.count(), 1);
    editor.setModified(false);
    editor.setModified(true);
    QVERIFY(editor.isModified());
}

void EditorTest::everyUndoStepIsKept()
{
    // The control drops no steps, so undoing them all leaves nothing changed.
    Editor editor;
    for (int i = 0; i < 1100; ++i)
        editor.ReplaceSelection("x");
    for (int i = 0; i < 1100; ++i)
        editor.undo();
    QCOMPARE(editor.lineCount(), 0);
    QVERIFY(!editor.isModified());
}

void EditorTest::characterCount()
{
    Editor editor;
    QCOMPARE(editor.characterCount(), qint64(0));
    editor.ReplaceSelection("ab\r\nдом\r\n😀");
    QCOMPARE(editor.characterCount(), qint64(6));
    editor.selectAll();
    QTest::keyClick(editor.editorWidget(), Qt::Key_Left);   // caret to the start
    QTest::keyClick(editor.editorWidget(), Qt::Key_Delete);
    QCOMPARE(editor.characterCount(), qint64(5));
    editor.setCaret(2, 4);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Delete);   // joins two lines
    QCOMPARE(editor.lines(), (QStringList{"b", "дом😀"}));
    QCOMPARE(editor.characterCount(), qint64(5));
    editor.undo();
    editor.undo();
    QCOMPARE(editor.characterCount(), qint64(6));
    loadText(&editor, "abc\nd");
    QCOMPARE(editor.characterCount(), qint64(4));
}

void EditorTest::caretBeyondLineEnd()
{
    Editor editor;
    loadText(&editor, "\tdé\nxyz");
    editor.setCaret(1, 4);
    QCOMPARE(editor.caretColumn(), 4);   // a tab counts as one character
    editor.setCaret(2, 9);
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 9);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right);
    QCOMPARE(editor.caretColumn(), 10);
    editor.setCaret(2, 5000);
    QCOMPARE(editor.caretColumn(), 1024);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right);
    QCoreApplication::processEvents();
    QCOMPARE(editor.caretColumn(), 1024);
    editor.setCaret(9, 0);
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 1);

    // A selection wholly beyond the line's end holds nothing to delete.
    editor.setCaret(2, 6);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(editor.hasSelection());
    editor.ReplaceSelection(QString());
    editor.cut();
    QCOMPARE(editor.lines(), QStringList({"\tdé", "xyz"}));
    QVERIFY(!editor.isModified());
}

void EditorTest::gotoLine_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("line");
    QTest::newRow("inside") << 2 << 2;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -5 << 1;
    QTest::newRow("past the end") << 99 << 3;
}

void EditorTest::gotoLine()
{
    QFETCH(int, target);
    QFETCH(int, line);
    Editor editor;
    loadText(&editor, QString(50, 'a') + "\n0123456789\n" + QString(45, 'b'));
    editor.setCaret(1, 40);
    editor.gotoLine(target);
    QCOMPARE(editor.caretLine(), line);
    QCOMPARE(editor.caretColumn(), 40);

    Editor empty;
    empty.gotoLine(target);
    QCOMPARE(empty.caretLine(), 1);
}

void EditorTest::loadResetsState()
{
    Editor editor;
    editor.ReplaceSelection("old\ntext");
    QSignalSpy changed(&editor, &Editor::changed);
    loadText(&editor, "new\ntext\nhere");
    QCOMPARE(changed.count(), 0);
    QVERIFY(!editor.isModified());
    QCOMPARE(editor.caretLine(), 1);
    QCOMPARE(editor.caretColumn(), 1);
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"new", "text", "here"}));
    QCOMPARE(QByteArray(editor.textUtf8().data(), editor.textUtf8().size()), QByteArray("new\ntext\nhere"));
}

void EditorTest::chunkedLoad()
{
    Editor editor;
    editor.ReplaceSelection("old");
    const QByteArray bytes = QString("дом\nabc").toUtf8();
    editor.beginLoad();
    editor.appendLoadChunk(bytes.constData(), 1, 0);   // inside the first letter
    editor.appendLoadChunk(bytes.constData() + 1, bytes.size() - 1, 6);
    editor.endLoad();
    QCOMPARE(editor.lines(), (QStringList{"дом", "abc"}));
    QCOMPARE(editor.characterCount(), qint64(6));
    QVERIFY(!editor.isModified());
    editor.undo();
    QCOMPARE(editor.lineCount(), 2);
}

void EditorTest::keyBindings_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("column");
    // The text is "abc def" / "ghi", the caret after "abc de" before the key.
    QTest::newRow("Home") << QKeySequence(Qt::Key_Home) << QStringList{"abc def", "ghi"} << 1;
    QTest::newRow("Ctrl+Shift+Y") << QKeySequence("Ctrl+Shift+Y") << QStringList{"abc de", "ghi"} << 7;
    QTest::newRow("Ctrl+Backspace") << QKeySequence("Ctrl+Backspace") << QStringList{"abc f", "ghi"} << 5;
    QTest::newRow("Ctrl+M") << QKeySequence("Ctrl+M") << QStringList{"abc de", "f", "ghi"} << 1;
    QTest::newRow("Alt+Backspace") << QKeySequence("Alt+Backspace") << QStringList{"abc df", "ghi"} << 6;
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence("Ctrl+Shift+Z") << QStringList{"abc deXf", "ghi"} << 8;
    QTest::newRow("Shift+Backspace") << QKeySequence("Shift+Backspace") << QStringList{"abc df", "ghi"} << 6;
}

void EditorTest::keyBindings()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QStringList, after);
    QFETCH(int, column);
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "abc df\nghi");
    editor.setCaret(1, 6);
    editor.ReplaceSelection("e");       // one step to undo (and redo)
    if (keys == QKeySequence("Ctrl+Shift+Z")) {
        editor.ReplaceSelection("X");
        editor.undo();
        editor.setCaret(1, 7);
    } else if (keys == QKeySequence("Alt+Backspace")) {
        editor.setCaret(1, 7);
    }
    QTest::keySequence(editor.editorWidget(), keys);
    QCOMPARE(editor.lines(), after);
    QCOMPARE(editor.caretColumn(), column);
}

void EditorTest::frameKeysDoNotEdit_data()
{
    QTest::addColumn<QKeySequence>("keys");
    for (const char *keys : {"Ctrl+T", "Ctrl+L", "Ctrl+D", "Ctrl+U", "Ctrl+Y", "Ctrl+N", "Ctrl+A",
                             "Ctrl+Z", "Ctrl+X", "Shift+Del", "Ctrl+Shift+L", "Ctrl+Shift+U"})
        QTest::newRow(keys) << QKeySequence(keys);
}

void EditorTest::frameKeysDoNotEdit()
{
    QFETCH(QKeySequence, keys);
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "one two\nthree");
    editor.setCaret(1, 3);
    editor.ReplaceSelection("x");
    editor.undo();   // something to redo
    editor.setCaret(1, 3);
    QTest::keySequence(editor.editorWidget(), keys);
    QCOMPARE(editor.lines(), (QStringList{"one two", "three"}));
}

void EditorTest::frameShortcutWinsOverEditor()
{
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "abc");
    int fired = 0;
    for (const char *keys : {"Ctrl+N", "Ctrl+T", "Ctrl+Y", "Ctrl+Z", "Shift+Del", "Ctrl+F1"}) {
        auto *action = new QAction(keys, &shown.frame);
        action->setShortcut(QKeySequence(keys));
        shown.frame.addAction(action);
        connect(action, &QAction::triggered, this, [&fired] { ++fired; });
        QTest::keySequence(editor.editorWidget(), QKeySequence(keys));
    }
    QCOMPARE(fired, 6);
    QCOMPARE(editor.lines(), QStringList{"abc"});
}

void EditorTest::bindingsWithoutCommand()
{
    Shown shown;
    Editor &editor = *shown.editor;
    QWidget *w = editor.editorWidget();
    loadText(&editor, "f(a(b))\nsecond\nthird");
    editor.setCaret(1, 4);
    QTest::keySequence(w, QKeySequence("Ctrl+Shift+3"));   // set bookmark 3
    editor.setCaret(3, 2);
    QTest::keySequence(w, QKeySequence("Ctrl+3"));
    QCOMPARE(editor.caretLine(), 1);
    QCOMPARE(editor.caretColumn(), 4);

    editor.setCaret(1, 2);   // before "(a(b))"
    QTest::keySequence(w, QKeySequence("Ctrl+Shift+B"));
    QCOMPARE(editor.caretColumn(), 8);

    QSignalSpy changed(&editor, &Editor::changed);
    editor.setCaret(2, 1);
    QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keySequence(w, QKeySequence("Ctrl+Shift+I"));
    QCOMPARE(editor.lines(), (QStringList{"f(a(b))", "  second", "  third"}));
    QCOMPARE(changed.count(), 1);
    QTest::keySequence(w, QKeySequence("Ctrl+Shift+U"));
    QCOMPARE(editor.lines(), (QStringList{"f(a(b))", "second", "third"}));
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"f(a(b))", "  second", "  third"}));
}

void EditorTest::mouseRelease()
{
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "abc\ndef");
    QSignalSpy released(&editor, &Editor::mouseReleased);
    QWidget *viewport = editor.editorWidget()->findChild<QWidget *>("qt_scrollarea_viewport");
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(60, 5));
    QCOMPARE(released.count(), 1);
}

void EditorTest::typedLineBreakTrimsTrailingBlanks()
{
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "  abc   def");
    editor.setCaret(1, 9);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Return);
    // Trailing blanks of the line left go; the new line keeps the indentation.
    QCOMPARE(editor.lines(), (QStringList{"  abc", "  def"}));
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 3);
    editor.undo();
    QCOMPARE(editor.lines(), QStringList{"  abc   def"});
}

void EditorTest::typedCharactersRunTogetherInOneUndoStep()
{
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "x");
    editor.setCaret(1, 2);
    QSignalSpy changed(&editor, &Editor::changed);
    QTest::keyClicks(editor.editorWidget(), QStringLiteral("abc"));
    QCOMPARE(editor.lines(), QStringList{"xabc"});
    QCOMPARE(changed.count(), 3);   // one notice a key
    editor.undo();
    QCOMPARE(editor.lines(), QStringList{"x"});
    QVERIFY(!editor.isModified());
}

void EditorTest::smartTab()
{
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, "if (a)  return;\n");
    editor.setCaret(2, 1);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Tab);
    QCOMPARE(editor.caretColumn(), 4);   // below "(a)"
    QTest::keyClick(editor.editorWidget(), Qt::Key_Tab);
    QCOMPARE(editor.caretColumn(), 9);   // below "return;"
    QTest::keyClick(editor.editorWidget(), Qt::Key_Tab);
    QCOMPARE(editor.caretColumn(), 17);  // nothing above: next tab stop
    QCOMPARE(editor.line(1), QString(16, ' '));
    QVERIFY(editor.editorWidget()->hasFocus());

    // Backspace in the leading blanks goes back one level of the line above.
    loadText(&editor, "a\n    b\n        ");
    editor.setCaret(3, 9);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Backspace);
    QCOMPARE(editor.line(2), QString(4, ' '));
    QTest::keyClick(editor.editorWidget(), Qt::Key_Backspace);
    QCOMPARE(editor.line(2), QString());
}

void EditorTest::escapeIsReported()
{
    Shown shown;
    Editor &editor = *shown.editor;
    QSignalSpy escape(&editor, &Editor::escapePressed);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Escape);
    QCOMPARE(escape.count(), 1);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(escape.count(), 1);
}

void EditorTest::clipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    Editor editor;
    loadText(&editor, "ab\ncd");
    clipboard->setText("kept");
    editor.copy();
    editor.cut();
    QCOMPARE(clipboard->text(), QString("kept"));
    QCOMPARE(editor.lines(), (QStringList{"ab", "cd"}));

    editor.selectAll();
    editor.copy();
    QCOMPARE(clipboard->text(), QString("ab\r\ncd"));
    editor.setCaret(2, 3);
    QSignalSpy changed(&editor, &Editor::changed);
    editor.paste();
    QCOMPARE(editor.lines(), (QStringList{"ab", "cdab", "cd"}));
    QCOMPARE(changed.count(), 1);
    editor.undo();
    QCOMPARE(editor.lines(), (QStringList{"ab", "cd"}));

    editor.setCaret(1, 1);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    editor.cut();
    QCOMPARE(clipboard->text(), QString("a"));
    QCOMPARE(editor.lines(), (QStringList{"b", "cd"}));

    clipboard->clear();
    changed.clear();
    editor.paste();
    QCOMPARE(editor.lines(), (QStringList{"b", "cd"}));
    QCOMPARE(changed.count(), 0);
}

void EditorTest::selectAllAndDelete()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText("kept");
    Editor editor;
    loadText(&editor, "ab\ncd");
    editor.deleteSelection();
    QCOMPARE(editor.lines(), (QStringList{"ab", "cd"}));
    QVERIFY(!editor.isModified());
    editor.selectAll();
    QCOMPARE(editor.caretLine(), 2);
    QCOMPARE(editor.caretColumn(), 3);
    QCOMPARE(editor.selectedText(), QString("ab\r\ncd"));
    editor.deleteSelection();
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(clipboard->text(), QString("kept"));
    QVERIFY(editor.isModified());
}

void EditorTest::contextMenu()
{
    Shown shown;
    Editor &editor = *shown.editor;
    QMenu menu;
    editor.setContextMenu(&menu);
    QWidget *viewport = editor.editorWidget()->findChild<QWidget *>("qt_scrollarea_viewport");
    QVERIFY(viewport);
    QContextMenuEvent emptyMenu(QContextMenuEvent::Mouse, QPoint(40, 10), viewport->mapToGlobal(QPoint(40, 10)));
    QApplication::sendEvent(viewport, &emptyMenu);
    QVERIFY(!menu.isVisible());
    QVERIFY(QApplication::activePopupWidget() == nullptr);

    menu.addAction("<h1></h1>");
    QContextMenuEvent withItems(QContextMenuEvent::Mouse, QPoint(40, 10), viewport->mapToGlobal(QPoint(40, 10)));
    QApplication::sendEvent(viewport, &withItems);
    QTRY_VERIFY(menu.isVisible());
    menu.close();
}

void EditorTest::columnSelectionText()
{
    Shown shown;
    Editor &editor = *shown.editor;
    QClipboard *clipboard = QGuiApplication::clipboard();
    loadText(&editor, "abc\nd\nghi");
    selectColumn(&editor, 1, 2, 3, 2);
    // Rows joined by CR LF, no break after the last; a short row is empty.
    QCOMPARE(editor.selectedText(), QString("bc\r\n\r\nhi"));
    editor.copy();
    QCOMPARE(clipboard->text(), QString("bc\r\n\r\nhi"));

    // A rectangle wholly beyond the lines' ends holds no characters.
    clipboard->setText("kept");
    selectColumn(&editor, 1, 5, 3, 2);
    QVERIFY(editor.hasSelection());
    QCOMPARE(editor.selectedText(), QString());
    editor.copy();
    editor.cut();
    QCOMPARE(clipboard->text(), QString("kept"));
    QCOMPARE(editor.lines(), (QStringList{"abc", "d", "ghi"}));
    QVERIFY(!editor.isModified());

    // So does a stream selection beyond one line's end.
    QTest::keySequence(editor.editorWidget(), QKeySequence("Ctrl+Shift+N"));
    editor.setCaret(2, 3);
    QTest::keyClick(editor.editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(editor.hasSelection());
    editor.copy();
    editor.cut();
    QCOMPARE(clipboard->text(), QString("kept"));
    QVERIFY(!editor.isModified());
}

void EditorTest::replaceColumnSelection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("column");   // the rectangle's left column, from 1; two wide, three rows
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<int>("caretColumn");

    const QString abc = "abcd\nefgh\nijkl";
    QTest::newRow("a line for each row") << abc << 2 << "1\r\n22\r\n333"
                                         << QStringList{"a1d", "e22h", "i333l"} << 3 << 5;
    QTest::newRow("LF and CR as breaks") << abc << 2 << "1\n2\r3" << QStringList{"a1d", "e2h", "i3l"} << 3 << 3;
    QTest::newRow("one line for three rows") << abc << 2 << "X" << QStringList{"aXd", "eh", "il"} << 1 << 3;
    QTest::newRow("a trailing break is a fourth line")
        << abc << 2 << "1\r\n2\r\n3\r\n" << QStringList{"a1", "2", "3", "d", "eh", "il"} << 4 << 1;
    QTest::newRow("empty text deletes the rectangle") << abc << 2 << "" << QStringList{"ad", "eh", "il"} << 1 << 2;
    QTest::newRow("empty lines empty the rows") << abc << 2 << "\r\n\r\n" << QStringList{"ad", "eh", "il"} << 3 << 2;
    QTest::newRow("rows beyond short lines get spaces")
        << "abcd\ne\nijkl" << 3 << "1\r\n2\r\n3" << QStringList{"ab1", "e 2", "ij3"} << 3 << 4;
    QTest::newRow("text at a corner beyond the line's end")
        << "a\nefgh\nijkl" << 3 << "X" << QStringList{"a X", "ef", "ij"} << 1 << 4;
}

void EditorTest::replaceColumnSelection()
{
    QFETCH(QString, before);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(int, caretLine);
    QFETCH(int, caretColumn);
    Shown shown;
    Editor &editor = *shown.editor;
    loadText(&editor, before);
    selectColumn(&editor, 1, column, 3, 2);
    QSignalSpy changed(&editor, &Editor::changed);
    editor.ReplaceSelection(text);
    QCOMPARE(editor.lines(), after);
    QCOMPARE(editor.caretLine(), caretLine);
    QCOMPARE(editor.caretColumn(), caretColumn);
    QCOMPARE(editor.selectedText(), QString());
    QCOMPARE(changed.count(), 1);
    editor.undo();   // one step
    QCOMPARE(editor.lines(), before.split('\n'));
    QVERIFY(!editor.isModified());
}

void EditorTest::selectionModeKeys_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("keys");   // pressed with Shift after the mode key
    QTest::addColumn<QString>("selected");
    // The text is "abcd" / "efgh" / "ijkl", the caret before "b".
    const QList<int> downRight{Qt::Key_Down, Qt::Key_Right};
    QTest::newRow("stream") << "Ctrl+Shift+N" << downRight << "bcd\r\nef";
    QTest::newRow("column") << "Ctrl+Shift+C" << downRight << "b\r\nf";
    QTest::newRow("column, Home") << "Ctrl+Shift+C" << QList<int>{Qt::Key_Down, Qt::Key_Home} << "a\r\ne";
    QTest::newRow("column, End") << "Ctrl+Shift+C" << QList<int>{Qt::Key_End} << "bcd";
    QTest::newRow("lines") << "Ctrl+Shift+L" << QList<int>{Qt::Key_Down} << "abcd\r\nefgh";
    QTest::newRow("lines, Right stays in the line") << "Ctrl+Shift+L" << QList<int>{Qt::Key_Right} << "abcd";
    QTest::newRow("lines upwards") << "Ctrl+Shift+L"
                                   << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}
                                   << "abcd";
    QTest::newRow("stream again after column")
        << "Ctrl+Shift+C,Ctrl+Shift+N" << downRight << "bcd\r\nef";
}

void EditorTest::selectionModeKeys()
{
    QFETCH(QString, mode);
    QFETCH(QList<int>, keys);
    QFETCH(QString, selected);
    Shown shown;
    Editor &editor = *shown.editor;
    QWidget *w = editor.editorWidget();
    loadText(&editor, "abcd\nefgh\nijkl");
    editor.setCaret(1, 2);
    QTest::keySequence(w, QKeySequence(mode));
    for (int key : keys)
        QTest::keyClick(w, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(editor.selectedText(), selected);

    // The plain caret keys move without selecting, and the mode stays.
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Left);
    QCOMPARE(editor.selectedText(), QString());
    QVERIFY(!editor.hasSelection());
    editor.setCaret(2, 2);
    QTest::keyClick(w, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(editor.selectedText().count(QLatin1String("\r\n")), 1);
    QCOMPARE(editor.caretLine(), 1);
}

void EditorTest::extendingKeysMoveAsTheControlDoes_data()
{
    // Shift with a caret key moves the caret alone and puts the anchor back
    // (so that the control copies nothing for the X selection): each must
    // end where the control's own extending move ends.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("virtualCaret");
    const int shift = Qt::ShiftModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const struct {
        const char *name;
        int key, modifiers, command;
    } rows[] = {
        {"Shift+Left", Qt::Key_Left, shift, Sci::SCI_CHARLEFTEXTEND},
        {"Shift+Right", Qt::Key_Right, shift, Sci::SCI_CHARRIGHTEXTEND},
        {"Shift+Up", Qt::Key_Up, shift, Sci::SCI_LINEUPEXTEND},
        {"Shift+Down", Qt::Key_Down, shift, Sci::SCI_LINEDOWNEXTEND},
        {"Shift+Home", Qt::Key_Home, shift, Sci::SCI_HOMEEXTEND},
        {"Shift+End", Qt::Key_End, shift, Sci::SCI_LINEENDEXTEND},
        {"Shift+PgUp", Qt::Key_PageUp, shift, Sci::SCI_PAGEUPEXTEND},
        {"Shift+PgDown", Qt::Key_PageDown, shift, Sci::SCI_PAGEDOWNEXTEND},
        {"Ctrl+Shift+Left", Qt::Key_Left, ctrlShift, Sci::SCI_WORDLEFTEXTEND},
        {"Ctrl+Shift+Right", Qt::Key_Right, ctrlShift, Sci::SCI_WORDRIGHTEXTEND},
        {"Ctrl+Shift+Home", Qt::Key_Home, ctrlShift, Sci::SCI_DOCUMENTSTARTEXTEND},
        {"Ctrl+Shift+End", Qt::Key_End, ctrlShift, Sci::SCI_DOCUMENTENDEXTEND},
    };
    for (const auto &row : rows) {
        QTest::addRow("%s", row.name) << row.key << row.modifiers << row.command << false;
        QTest::addRow("%s, the caret beyond a line's end", row.name) << row.key << row.modifiers << row.command << true;
    }
}

void EditorTest::extendingKeysMoveAsTheControlDoes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, command);
    QFETCH(bool, virtualCaret);
    QString text;
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("строка %1 alpha beta\r\n%2\r\n").arg(i).arg(QString(i % 7, u'x'));
    Shown shown;
    Shown reference;
    for (Editor *editor : {shown.editor, reference.editor}) {
        loadText(editor, text);
        auto *control = static_cast<Sci *>(editor->editorWidget());
        // A selection from line 30 back to line 24, or on into virtual space.
        const long anchor = control->SendScintilla(Sci::SCI_POSITIONFROMLINE, 29L) + 4;
        const long caret = control->SendScintilla(Sci::SCI_GETLINEENDPOSITION, 23L) - (virtualCaret ? 0 : 5);
        control->SendScintilla(Sci::SCI_SETSELECTION, static_cast<unsigned long>(caret), anchor);
        if (virtualCaret)
            control->SendScintilla(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, 5L);
        control->SendScintilla(Sci::SCI_CHOOSECARETX);
    }
    shown.frame.activateWindow();
    shown.editor->focusEditor();
    QTRY_VERIFY(shown.editor->editorWidget()->hasFocus());
    QTest::keyClick(shown.editor->editorWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto *expected = static_cast<Sci *>(reference.editor->editorWidget());
    expected->SendScintilla(static_cast<unsigned int>(command));
    const auto state = [](Editor *editor) {
        auto *control = static_cast<Sci *>(editor->editorWidget());
        return QList<long>{control->SendScintilla(Sci::SCI_GETANCHOR), control->SendScintilla(Sci::SCI_GETCURRENTPOS),
                           control->SendScintilla(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, 0UL),
                           control->SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL)};
    };
    QCOMPARE(state(shown.editor), state(reference.editor));
    QCOMPARE(shown.editor->selectedText(), reference.editor->selectedText());
}

QTEST_MAIN(EditorTest)
#include "tst_document_editor.moc"
