// The editor on a 100 MB document: the character count the status bar asks
// for every second, and one ReplaceSelection (with its undo) in the middle of
// the text, which keeps the count and the modified flag current: its cost must
// not grow with the document. Floors in the same run: the bare control, its
// change notices off, inserting and deleting the same text at the same place,
// and reading its length. Last, the caret offset a screen reader asks for at
// the end of the text, against a line lookup on the bare control; for
// reference, counting the characters from the start, as the control's own
// accessible object does.

#include "document/editor/editor.h"
#include "largepage.h"
#include "runbenchmarks.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>

using namespace document;

namespace {

constexpr qsizetype kSize = 100 * 1000 * 1000;

const QByteArray &pageBytes()
{
    static const QByteArray bytes = largePage(kSize);
    return bytes;
}

Editor &loadedEditor()
{
    static Editor *editor = [] {
        auto *e = new Editor;
        e->loadUtf8(pageBytes(), largePageCharacters(pageBytes()));
        e->setCaret(e->lineCount() / 2, 5);
        return e;
    }();
    return *editor;
}

QsciScintilla &bareControl()
{
    static QsciScintilla *control = [] {
        auto *c = new QsciScintilla;
        c->setUtf8(true);
        c->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
        c->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(pageBytes().size()),
                         pageBytes().constData());
        return c;
    }();
    return *control;
}

void characterCount(benchmark::State &state)
{
    Editor &editor = loadedEditor();
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.characterCount());
}

void lengthFloor(benchmark::State &state)
{
    QsciScintilla &control = bareControl();
    for (auto _ : state)
        benchmark::DoNotOptimize(control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

void replaceSelection(benchmark::State &state)
{
    Editor &editor = loadedEditor();
    const QString word = QStringLiteral("<b>слово</b>");
    editor.ReplaceSelection(word);   // the first edit moves the control's gap there
    editor.undo();
    for (auto _ : state) {
        editor.ReplaceSelection(word);
        editor.undo();
    }
}

void insertFloor(benchmark::State &state)
{
    QsciScintilla &control = bareControl();
    const QByteArray word = QStringLiteral("<b>слово</b>").toUtf8();
    const long at = control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) / 2;
    control.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at), word.constData());
    control.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at), long(word.size()));
    for (auto _ : state) {
        control.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at), word.constData());
        control.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(at), long(word.size()));
    }
}

void accessibleCaretOffset(benchmark::State &state)
{
    Editor &editor = loadedEditor();
    editor.setCaret(editor.lineCount(), 5);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(editor.editorWidget())->textInterface();
    text->cursorPosition();   // the first question makes the line index
    for (auto _ : state)
        benchmark::DoNotOptimize(text->cursorPosition());
}

void lineLookupFloor(benchmark::State &state)
{
    QsciScintilla &control = bareControl();
    const long end = control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - 5;
    for (auto _ : state) {
        const long line = control.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end);
        benchmark::DoNotOptimize(control.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line));
    }
}

void countFromStartReference(benchmark::State &state)
{
    QsciScintilla &control = bareControl();
    const long end = control.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) - 5;
    for (auto _ : state)
        benchmark::DoNotOptimize(control.SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, 0L, end));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("CharacterCount/100MB", characterCount);
    benchmark::RegisterBenchmark("Floor/Length/100MB", lengthFloor);
    benchmark::RegisterBenchmark("ReplaceSelectionAndUndo/100MB", replaceSelection)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("Floor/InsertAndDelete/100MB", insertFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
    // Last: the line index the first question makes stays for the run.
    benchmark::RegisterBenchmark("AccessibleCaretOffset/100MB", accessibleCaretOffset);
    benchmark::RegisterBenchmark("Floor/LineLookup/100MB", lineLookupFloor);
    benchmark::RegisterBenchmark("Reference/CountFromStart/100MB", countFromStartReference)->Unit(benchmark::kMillisecond)->Iterations(3);
    return runBenchmarks(argc, argv);
}
