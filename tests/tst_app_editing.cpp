// The editing commands on a real frame: go to line with typed numbers, the
// shared replace dialog working on the selection only, the clipboard and
// delete commands, background colour and font per window, the highlighter menu.

#include "support/framefixture.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// A document of lines "0", "1", ... (count of them).
void fillNumberedLines(Editor *editor, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QString::number(i);
    editor->ReplaceSelection(lines.join(QStringLiteral("\r\n")));
}

QDialog *replaceDialog(TForm1 &frame)
{
    return frame.findChild<QDialog *>(QStringLiteral("ReplaceDialog1"));
}

void setReplaceTexts(QDialog *dialog, const QString &find, const QString &replacement)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("findText"))->setText(find);
    dialog->findChild<QLineEdit *>(QStringLiteral("replaceText"))->setText(replacement);
}

void press(QDialog *dialog, const char *button)
{
    QPushButton *b = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The look the editor control really paints a style with.
struct StyleLook {
    QColor color;
    bool italic;
};

StyleLook styleLook(Editor *editor, int style)
{
    auto *view = qobject_cast<QsciScintilla *>(editor->editorWidget());
    const long fore = view->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style);
    const QColor color(int(fore & 0xff), int((fore >> 8) & 0xff), int((fore >> 16) & 0xff));
    return {color, view->SendScintilla(QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0};
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

} // namespace

class EditingTest : public QObject {
    Q_OBJECT
private slots:
    void gotoLineReadsTheTypedNumber_data();
    void gotoLineReadsTheTypedNumber();
    void gotoLineTenLandsOnLineIndexNine();
    void gotoLineScrollsTheCaretIntoView();
    void gotoLineInAnEmptyDocumentStaysOnLineOne();
    void gotoLineKeepsTheColumnBeyondTheLineEnd();
    void commandsWithoutADocumentDoNothing_data();
    void commandsWithoutADocumentDoNothing();

    void replaceWorksOnTheSelectionOnly_data();
    void replaceWorksOnTheSelectionOnly();
    void replaceWithoutAMatchIsOneModifiedStep();
    void replaceThatHasNothingToReplaceKeepsTheText_data();
    void replaceThatHasNothingToReplaceKeepsTheText();
    void replaceDialogIsSharedAndKeepsItsTexts();
    void replaceDialogWorksWhileItIsTheActiveWindow();
    void replaceDialogWithoutADocumentDoesNothing();
    void columnSelectionThroughCommands_data();
    void columnSelectionThroughCommands();

    void copyAndCutWithoutSelectionLeaveTheClipboard();
    void copyAndCutGiveCrLfText();
    void pasteIsOneUndoStep();
    void pasteWithAnEmptyClipboardDoesNothing();
    void selectAllPutsTheCaretAtTheEnd();
    void shiftDeleteDeletesWithoutCopying();
    void ctrlYRedoes();

    void backgroundColourBelongsToOneWindow();
    void fontBelongsToOneWindow();
    void cancelledFontAndColourChangeNothing();

    void highlighterItemsAttachTheirHighlighter_data();
    void highlighterItemsAttachTheirHighlighter();
    void frameHtmlShowsCommentsUprightInTheFontColour();
    void noneThenHtmlGivesTheFramesHighlighter();
};

// --- go to line ------------------------------------------------------------------

void EditingTest::gotoLineReadsTheTypedNumber_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("line");   // the caret's line afterwards; it starts on 5
    QTest::newRow("decimal") << std::optional<QString>("10") << 10;
    QTest::newRow("spaces before") << std::optional<QString>("   10") << 10;
    QTest::newRow("space after") << std::optional<QString>("10 ") << 5;
    QTest::newRow("plus") << std::optional<QString>("+10") << 10;
    QTest::newRow("dollar hex") << std::optional<QString>("$A") << 10;
    QTest::newRow("0x hex") << std::optional<QString>("0xA") << 10;
    QTest::newRow("x hex") << std::optional<QString>("xc") << 12;
    QTest::newRow("letters after") << std::optional<QString>("12a") << 5;
    QTest::newRow("minus alone") << std::optional<QString>("-") << 5;
    QTest::newRow("empty") << std::optional<QString>("") << 5;
    QTest::newRow("cancel") << std::optional<QString>() << 5;
    QTest::newRow("zero") << std::optional<QString>("0") << 1;
    QTest::newRow("negative") << std::optional<QString>("-3") << 1;
    QTest::newRow("negative hex pattern") << std::optional<QString>("$FFFFFFFF") << 1;
    QTest::newRow("beyond the count") << std::optional<QString>("21") << 20;
    QTest::newRow("largest number") << std::optional<QString>("2147483647") << 20;
    QTest::newRow("beyond 32 bits") << std::optional<QString>("2147483648") << 5;
}

void EditingTest::gotoLineReadsTheTypedNumber()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, line);
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    fillNumberedLines(editor, 20);
    editor->setCaret(5, 1);
    editor->setModified(false);
    f.dialogs.inputAnswers.enqueue(answer);
    f.trigger("gotom");
    QCOMPARE(f.dialogs.inputCaptions, QStringList("Перейти к строке"));
    QCOMPARE(f.dialogs.inputPrompts, QStringList("Переход"));
    QCOMPARE(editor->caretLine(), line);
    QCOMPARE(editor->caretColumn(), 1);
    QVERIFY(!editor->isModified());
}

void EditingTest::gotoLineTenLandsOnLineIndexNine()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    fillNumberedLines(editor, 20);
    editor->setCaret(1, 1);
    f.dialogs.inputAnswers.enqueue(QStringLiteral("10"));
    f.trigger("gotob");
    QCOMPARE(editor->caretLine(), 10);
    editor->ReplaceSelection(QStringLiteral("#"));   // marks the caret's line
    QCOMPARE(editor->line(9), QStringLiteral("#9"));
}

void EditingTest::gotoLineScrollsTheCaretIntoView()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    fillNumberedLines(editor, 1000);
    editor->setCaret(1, 1);
    auto *view = qobject_cast<QsciScintilla *>(editor->editorWidget());
    QCOMPARE(view->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);
    f.dialogs.inputAnswers.enqueue(QStringLiteral("900"));
    f.trigger("gotom");
    const long first = view->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = view->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    QVERIFY2(first <= 899 && 899 < first + shown, QByteArray::number(first));
}

void EditingTest::gotoLineInAnEmptyDocumentStaysOnLineOne()
{
    FrameFixture f;
    f.start();
    f.dialogs.inputAnswers.enqueue(QStringLiteral("5"));
    f.trigger("gotom");
    QCOMPARE(f.editor()->caretLine(), 1);
    QCOMPARE(f.editor()->lineCount(), 0);
    QVERIFY(!f.editor()->isModified());
}

void EditingTest::gotoLineKeepsTheColumnBeyondTheLineEnd()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QString(50, QLatin1Char('a')) + "\r\n0123456789\r\n" + QString(50, QLatin1Char('b')));
    editor->setCaret(1, 40);
    f.dialogs.inputAnswers.enqueue(QStringLiteral("2"));
    f.trigger("gotom");
    QCOMPARE(editor->caretLine(), 2);
    QCOMPARE(editor->caretColumn(), 40);
    f.dialogs.inputAnswers.enqueue(QStringLiteral("3"));
    f.trigger("gotom");
    QCOMPARE(editor->caretLine(), 3);
    QCOMPARE(editor->caretColumn(), 40);
}

void EditingTest::commandsWithoutADocumentDoNothing_data()
{
    QTest::addColumn<QString>("item");
    for (const char *item : {"undom", "redom", "copym", "cutm", "pastem", "selallm", "delm", "gotom",
                             "mcolorm", "fontm", "Nom", "hhtmlm"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

void EditingTest::commandsWithoutADocumentDoNothing()
{
    QFETCH(QString, item);
    FrameFixture f;
    TForm1 &frame = f.start();
    FrameFixture::closeWindow(f.active());
    QVERIFY(!f.active());
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    f.dialogs.inputAnswers.enqueue(QStringLiteral("1"));
    f.dialogs.colorAnswers.enqueue(QColor(Qt::red));
    f.trigger(item);
    QVERIFY(f.dialogs.inputCaptions.isEmpty());
    QVERIFY(f.dialogs.colorRequests.isEmpty());
    QVERIFY(f.dialogs.fontRequests.isEmpty());
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    QVERIFY(frame.documents().isEmpty());
}

// --- replace -------------------------------------------------------------------------

void EditingTest::replaceWorksOnTheSelectionOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");   // where the selection starts, from 1
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");

    const QString cells = QStringLiteral("td <td>td TD tD Td</Td> td");
    QTest::newRow("every case of td, Replace")
        << cells << 4 << 20 << "td" << "th" << "replaceButton" << "td <th>th th th th</th> td";
    QTest::newRow("every case of td, Replace All")
        << cells << 4 << 20 << "td" << "th" << "replaceAllButton" << "td <th>th th th th</th> td";
    QTest::newRow("Cyrillic cases")
        << "дом ДОМ Дом дОм дом" << 5 << 11 << "дом" << "кот" << "replaceButton" << "дом кот кот кот дом";
}

void EditingTest::replaceWorksOnTheSelectionOnly()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(int, length);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, button);
    QFETCH(QString, result);
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(text);
    selectCharacters(editor, 1, column, length);
    QCOMPARE(editor->selectedText().size(), length);
    f.trigger("replacem");
    QDialog *dialog = replaceDialog(frame);
    QVERIFY(dialog && dialog->isVisible());
    setReplaceTexts(dialog, find, replacement);
    press(dialog, button.toLatin1().constData());
    QCOMPARE(editor->lines(), QStringList(result));
    QVERIFY(!editor->hasSelection());
}

void EditingTest::replaceWithoutAMatchIsOneModifiedStep()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("abc def"));
    selectCharacters(editor, 1, 5, 3);
    editor->setModified(false);
    f.trigger("replacem");
    setReplaceTexts(replaceDialog(frame), "xyz", "q");
    press(replaceDialog(frame), "replaceButton");
    QCOMPARE(editor->lines(), QStringList("abc def"));
    QVERIFY(editor->isModified());
    QVERIFY(!editor->hasSelection());
    QCOMPARE(editor->caretColumn(), 8);
    editor->undo();   // the replacement, removal and insertion together
    QCOMPARE(editor->lines(), QStringList("abc def"));
    editor->undo();   // the text typed first
    QCOMPARE(editor->lines(), QStringList());
}

void EditingTest::replaceThatHasNothingToReplaceKeepsTheText_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("selectAll");   // otherwise the caret stands at column 3
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("caretColumn");
    // An empty find text gives the selection back, which replaces it.
    QTest::newRow("no selection, Replace All") << "replaceb" << false << "td" << "replaceAllButton" << false << ""
                                               << 3;
    QTest::newRow("empty find text") << "replacem" << true << "" << "replaceButton" << true << "" << 6;
    QTest::newRow("Find Next") << "replacem" << true << "td" << "findNext" << false << "td td" << 6;
}

void EditingTest::replaceThatHasNothingToReplaceKeepsTheText()
{
    QFETCH(QString, command);
    QFETCH(bool, selectAll);
    QFETCH(QString, find);
    QFETCH(QString, button);
    QFETCH(bool, modified);
    QFETCH(QString, selected);
    QFETCH(int, caretColumn);
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("td td"));
    if (selectAll)
        selectCharacters(editor, 1, 1, 5);
    else
        editor->setCaret(1, 3);
    editor->setModified(false);
    f.trigger(command);
    setReplaceTexts(replaceDialog(frame), find, "th");
    press(replaceDialog(frame), button.toLatin1().constData());
    QCOMPARE(editor->lines(), QStringList("td td"));
    QCOMPARE(editor->isModified(), modified);
    QCOMPARE(editor->selectedText(), selected);
    QCOMPARE(editor->caretColumn(), caretColumn);
    QVERIFY(replaceDialog(frame)->isVisible());
}

void EditingTest::replaceDialogIsSharedAndKeepsItsTexts()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.trigger("replacem");
    QDialog *dialog = replaceDialog(frame);
    QVERIFY(dialog);
    QVERIFY(!dialog->isModal());
    setReplaceTexts(dialog, "td", "th");
    dialog->close();
    QVERIFY(!dialog->isVisible());

    frame.NewExecute();   // a second document uses the same dialog
    Editor *second = f.editor();
    second->ReplaceSelection(QStringLiteral("<td>"));
    second->selectAll();
    f.trigger("replacem");
    QCOMPARE(frame.findChildren<QDialog *>(QStringLiteral("ReplaceDialog1")).size(), 1);
    QCOMPARE(replaceDialog(frame), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLineEdit *>("findText")->text(), QStringLiteral("td"));
    QCOMPARE(dialog->findChild<QLineEdit *>("replaceText")->text(), QStringLiteral("th"));
    press(dialog, "replaceButton");
    QCOMPARE(second->lines(), QStringList("<th>"));
    QCOMPARE(frame.documents().first()->memo1()->lines(), QStringList());
}

void EditingTest::replaceDialogWorksWhileItIsTheActiveWindow()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("TD"));
    editor->selectAll();
    f.trigger("replacem");
    QDialog *dialog = replaceDialog(frame);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    setReplaceTexts(dialog, "td", "th");
    press(dialog, "replaceAllButton");
    QCOMPARE(editor->lines(), QStringList("th"));
}

void EditingTest::replaceDialogWithoutADocumentDoesNothing()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    FrameFixture::closeWindow(f.active());
    f.trigger("replacem");
    QDialog *dialog = replaceDialog(frame);
    QVERIFY(dialog && dialog->isVisible());
    setReplaceTexts(dialog, "a", "b");
    press(dialog, "replaceButton");
    press(dialog, "replaceAllButton");
    QVERIFY(frame.documents().isEmpty());
}

// --- clipboard, select all, delete, undo -----------------------------------------------

// Every command built on the selected text takes a rectangle back row by row.
void EditingTest::columnSelectionThroughCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("modified");
    // The text is "abcd" / "efgh" / "ijkl"; the rectangle "bc" / "fg" / "jk".
    QTest::newRow("replace without a match") << "replace x" << QStringList{"abcd", "efgh", "ijkl"} << false;
    QTest::newRow("replace with a match") << "replace F" << QStringList{"abcd", "e<F>gh", "ijkl"} << true;
    QTest::newRow("tag menu") << "<b></b>" << QStringList{"a<b>bcd", "efgh", "ijk</b>l"} << true;
    QTest::newRow("upper case") << "N17" << QStringList{"aBCd", "eFGh", "iJKl"} << true;
    QTest::newRow("delete") << "delm" << QStringList{"ad", "eh", "il"} << true;
}

void EditingTest::columnSelectionThroughCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, after);
    QFETCH(bool, modified);
    FrameFixture f;
    f.writeFile("Lists/tags.lst", "<b></b>\r\n");
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("abcd\r\nefgh\r\nijkl"));
    editor->setModified(false);
    selectColumn(editor, 1, 2, 3, 2);
    QCOMPARE(editor->selectedText(), QStringLiteral("bc\r\nfg\r\njk"));
    if (command.startsWith("replace ")) {
        f.trigger("replacem");
        setReplaceTexts(replaceDialog(frame), command.mid(8), "<F>");
        press(replaceDialog(frame), "replaceButton");
    } else if (command.startsWith('<')) {
        f.active()->pmtag()->actions().first()->trigger();
    } else {
        f.trigger(command);
    }
    QCOMPARE(editor->lines(), after);
    QCOMPARE(editor->isModified(), modified);
}

void EditingTest::copyAndCutWithoutSelectionLeaveTheClipboard()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("text"));
    editor->setModified(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    f.trigger("copym");
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    f.trigger("cutb");
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    // A selection lying wholly beyond the line's end holds no characters.
    selectCharacters(editor, 1, 6, 2);
    QVERIFY(editor->hasSelection());
    f.trigger("copyb");
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    f.trigger("cutm");
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    QCOMPARE(editor->lines(), QStringList("text"));
    QVERIFY(!editor->isModified());
}

void EditingTest::copyAndCutGiveCrLfText()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("ab\r\ncd"));
    editor->setCaret(1, 2);
    QTest::keyClick(editor->editorWidget(), Qt::Key_Down, Qt::ShiftModifier);
    f.trigger("copyb");
    QCOMPARE(clipboardText(), QStringLiteral("b\r\nc"));
    QCOMPARE(editor->lines(), QStringList({"ab", "cd"}));
    QGuiApplication::clipboard()->clear();
    f.trigger("cutm");
    QCOMPARE(clipboardText(), QStringLiteral("b\r\nc"));
    QCOMPARE(editor->lines(), QStringList("ad"));
}

void EditingTest::pasteIsOneUndoStep()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("one two three"));
    selectCharacters(editor, 1, 5, 3);
    QGuiApplication::clipboard()->setText(QStringLiteral("x\r\ny"));
    editor->setModified(false);
    f.trigger("pastem");
    QCOMPARE(editor->lines(), QStringList({"one x", "y three"}));
    QVERIFY(editor->isModified());
    QVERIFY(!editor->hasSelection());
    f.trigger("undob");
    QCOMPARE(editor->lines(), QStringList("one two three"));
    f.trigger("redob");
    QCOMPARE(editor->lines(), QStringList({"one x", "y three"}));
}

void EditingTest::pasteWithAnEmptyClipboardDoesNothing()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("abc"));
    selectCharacters(editor, 1, 1, 2);
    editor->setModified(false);
    QGuiApplication::clipboard()->clear();
    f.trigger("pasteb");
    QCOMPARE(editor->lines(), QStringList("abc"));
    QCOMPARE(editor->selectedText(), QStringLiteral("ab"));
    QVERIFY(!editor->isModified());
}

void EditingTest::selectAllPutsTheCaretAtTheEnd()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("ab\r\ncde"));
    editor->setCaret(1, 1);
    f.trigger("selallm");
    QCOMPARE(editor->selectedText(), QStringLiteral("ab\r\ncde"));
    QCOMPARE(editor->caretLine(), 2);
    QCOMPARE(editor->caretColumn(), 4);
}

void EditingTest::shiftDeleteDeletesWithoutCopying()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    Editor *editor = f.editor();
    editor->editorWidget()->setFocus();
    editor->ReplaceSelection(QStringLiteral("abc def"));
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));
    selectCharacters(editor, 1, 1, 4);
    QTest::keyClick(editor->editorWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(editor->lines(), QStringList("def"));
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
    // With nothing selected the command does nothing, not even delete a character.
    editor->setCaret(1, 1);
    QTest::keyClick(editor->editorWidget(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(editor->lines(), QStringList("def"));
    QCOMPARE(clipboardText(), QStringLiteral("keep"));
}

void EditingTest::ctrlYRedoes()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    Editor *editor = f.editor();
    editor->editorWidget()->setFocus();
    editor->ReplaceSelection(QStringLiteral("first\r\nsecond"));
    editor->undo();
    QCOMPARE(editor->lines(), QStringList());
    editor->setCaret(1, 1);
    QTest::keyClick(editor->editorWidget(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(editor->lines(), QStringList({"first", "second"}));
    QTest::keyClick(editor->editorWidget(), Qt::Key_Y, Qt::ControlModifier);   // nothing left to redo
    QCOMPARE(editor->lines(), QStringList({"first", "second"}));
}

// --- colour and font -------------------------------------------------------------------

void EditingTest::backgroundColourBelongsToOneWindow()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *first = f.editor();
    const QColor initial = first->backgroundColor();
    frame.NewExecute();
    Editor *second = f.editor();
    QCOMPARE(second->backgroundColor(), initial);
    f.dialogs.colorAnswers.enqueue(QColor(Qt::yellow));
    f.trigger("pagecolorb");
    QCOMPARE(f.dialogs.colorRequests, QList<QColor>{initial});
    QCOMPARE(second->backgroundColor(), QColor(Qt::yellow));
    QCOMPARE(first->backgroundColor(), initial);
    f.dialogs.colorAnswers.enqueue(QColor(Qt::cyan));
    f.trigger("mcolorm");   // preset with the colour chosen before
    QCOMPARE(f.dialogs.colorRequests.last(), QColor(Qt::yellow));
    QCOMPARE(second->backgroundColor(), QColor(Qt::cyan));
}

void EditingTest::fontBelongsToOneWindow()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *first = f.editor();
    const QFont initialFont = first->font();
    const QColor initialColor = first->fontColor();
    frame.NewExecute();
    Editor *second = f.editor();
    QFont chosen(QStringLiteral("DejaVu Sans"), 14);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    f.dialogs.fontAnswers.enqueue(FontChoice{chosen, QColor(Qt::blue)});
    f.trigger("fontm");
    QCOMPARE(f.dialogs.fontRequests.size(), 1);
    QCOMPARE(f.dialogs.fontRequests[0].font, initialFont);
    QCOMPARE(f.dialogs.fontRequests[0].color, initialColor);
    QCOMPARE(second->font(), chosen);
    QCOMPARE(second->fontColor(), QColor(Qt::blue));
    QCOMPARE(first->font(), initialFont);
    QCOMPARE(first->fontColor(), initialColor);
    f.trigger("fontcolorb");   // preset with the font chosen before; cancelled
    QCOMPARE(f.dialogs.fontRequests[1].font, chosen);
    QCOMPARE(f.dialogs.fontRequests[1].color, QColor(Qt::blue));
}

void EditingTest::cancelledFontAndColourChangeNothing()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    const QFont font = editor->font();
    const QColor color = editor->fontColor(), background = editor->backgroundColor();
    f.trigger("fontm");
    f.trigger("mcolorm");
    QCOMPARE(f.dialogs.fontRequests.size(), 1);
    QCOMPARE(f.dialogs.colorRequests.size(), 1);
    QCOMPARE(editor->font(), font);
    QCOMPARE(editor->fontColor(), color);
    QCOMPARE(editor->backgroundColor(), background);
}

// --- highlighters ------------------------------------------------------------------------

void EditingTest::highlighterItemsAttachTheirHighlighter_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<Highlighter>("highlighter");
    QTest::newRow("Nom") << "Nom" << Highlighter::None;
    QTest::newRow("hhtmlm") << "hhtmlm" << Highlighter::FrameHtml;
    QTest::newRow("hvbsm") << "hvbsm" << Highlighter::VBScript;
    QTest::newRow("hjsm") << "hjsm" << Highlighter::JavaScript;
    QTest::newRow("hphpm") << "hphpm" << Highlighter::Php;
    QTest::newRow("hperlm") << "hperlm" << Highlighter::Perl;
}

void EditingTest::highlighterItemsAttachTheirHighlighter()
{
    QFETCH(QString, item);
    QFETCH(Highlighter, highlighter);
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *first = f.editor();
    frame.NewExecute();
    Editor *second = f.editor();
    QCOMPARE(second->highlighter(), Highlighter::WindowHtml);
    f.trigger(item);
    QCOMPARE(second->highlighter(), highlighter);
    QCOMPARE(first->highlighter(), Highlighter::WindowHtml);
    auto *view = qobject_cast<QsciScintilla *>(second->editorWidget());
    QCOMPARE(view->lexer() == nullptr, highlighter == Highlighter::None);
}

void EditingTest::frameHtmlShowsCommentsUprightInTheFontColour()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("<!-- note -->"));
    const StyleLook own = styleLook(editor, QsciLexerHTML::HTMLComment);
    QCOMPARE(own.color, QColor(128, 128, 128));
    QVERIFY(own.italic);
    f.trigger("hhtmlm");
    const StyleLook frames = styleLook(editor, QsciLexerHTML::HTMLComment);
    QCOMPARE(frames.color, editor->fontColor());
    QVERIFY(!frames.italic);
}

void EditingTest::noneThenHtmlGivesTheFramesHighlighter()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    f.trigger("Nom");
    QCOMPARE(editor->highlighter(), Highlighter::None);
    f.trigger("hhtmlm");
    QCOMPARE(editor->highlighter(), Highlighter::FrameHtml);
    QVERIFY(!styleLook(editor, QsciLexerHTML::HTMLComment).italic);
}

QTEST_MAIN(EditingTest)
#include "tst_app_editing.moc"
