// Line numbering of a 1,000,000-line document through the editor, the way the
// frame's command does it: the editor's bytes, numbered, written back in one
// undo step. Target: under 0.5 s. The two parts are timed on their own to show
// where the time goes. Floor: the editor taking the numbered text as a
// freshly opened file. For reference, the bare control replacing its whole
// text with the numbered one in one undo step, which the command cannot beat.

#include "document/editor/editor.h"
#include "transform/selectiontransforms.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace transform;
using namespace document;

namespace {

constexpr int kLines = 1000 * 1000;

struct Text {
    QByteArray utf8;   // LF between lines, none after the last
    qint64 characters = 0;
};

Text fromLines(const QStringList &lines)
{
    const QString joined = lines.join(QLatin1Char('\n'));
    return {joined.toUtf8(), qint64(joined.toUcs4().size()) - (lines.size() - 1)};
}

// Markup and Russian text, some lines empty.
QStringList documentLines()
{
    QStringList lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        if (i % 7 == 6)
            lines.append(QString());
        else if (i % 20 == 0)
            lines.append(QStringLiteral("<h2 id=\"s%1\">Раздел %1</h2>").arg(i));
        else
            lines.append(QStringLiteral("<p>Абзац %1: съешь же ещё этих булок</p>").arg(i));
    }
    return lines;
}

struct Fixture {
    QStringList lines = documentLines();
    Text original = fromLines(lines);
    QByteArray numbered = selectiontransforms::numberLines(original.utf8, true);
    qint64 numberedCharacters = QString::fromUtf8(numbered).toUcs4().size() - (kLines - 1);
    std::unique_ptr<Editor> editor;

    Fixture()
    {
        // As in a document window: shown, with its own HTML highlighter.
        editor = std::make_unique<Editor>();
        editor->resize(800, 600);
        editor->show();
        QCoreApplication::processEvents();
    }

    void loadOriginal() const { editor->loadUtf8(original.utf8, original.characters); }
};

Fixture *fixture = nullptr;

// What the command does.
void BM_NumberingCommand(benchmark::State &state)
{
    Editor &editor = *fixture->editor;
    for (auto _ : state) {
        state.PauseTiming();
        fixture->loadOriginal();
        state.ResumeTiming();
        editor.setTextUtf8(selectiontransforms::numberLines(editor.textUtf8(), editor.lineCount() > 0));
    }
    state.SetBytesProcessed(state.iterations() * fixture->numbered.size());
    if (editor.lineCount() != kLines || editor.textUtf8() != fixture->numbered)
        state.SkipWithError("the numbered document is wrong");
}

void BM_NumberLines(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(selectiontransforms::numberLines(fixture->original.utf8, true));
}

void BM_EditorSetText(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        fixture->loadOriginal();
        state.ResumeTiming();
        fixture->editor->setTextUtf8(fixture->numbered);
    }
}

// Floor: the numbered text loaded as a file, without an undo step.
void BM_FloorLoadNumbered(benchmark::State &state)
{
    for (auto _ : state)
        fixture->editor->loadUtf8(fixture->numbered, fixture->numberedCharacters);
    state.SetBytesProcessed(state.iterations() * fixture->numbered.size());
}

void BM_ControlReplaceWithUndo(benchmark::State &state)
{
    using Sci = QsciScintillaBase;
    QsciScintilla control;
    control.setUtf8(true);
    control.setLexer(new QsciLexerHTML(&control));
    control.resize(800, 600);
    control.show();
    const QByteArray &original = fixture->original.utf8;
    const QByteArray &numbered = fixture->numbered;
    for (auto _ : state) {
        state.PauseTiming();
        control.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
        control.SendScintilla(Sci::SCI_CLEARALL);
        control.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(original.size()), original.constData());
        control.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
        control.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        state.ResumeTiming();
        control.beginUndoAction();
        control.SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, control.SendScintilla(Sci::SCI_GETLENGTH));
        control.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(numbered.size()),
                              numbered.constData());
        control.endUndoAction();
    }
}

} // namespace

BENCHMARK(BM_NumberingCommand)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_NumberLines)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EditorSetText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FloorLoadNumbered)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ControlReplaceWithUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Fixture f;
    fixture = &f;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture = nullptr;
    return 0;
}
