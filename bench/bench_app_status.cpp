// The status bars' two refreshes. The timer's tick on a 100 MB document must
// not grow with the text: its floor in the same run is the same tick on an
// empty document. The caret position reads config.ini at every call (the
// shipped English texts, MESSAGES at the end): its floor is reading that file
// once, bytes only.

#include "benchprogram.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "largepage.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QFile>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

constexpr qsizetype kSize = 100 * 1000 * 1000;

BenchProgram &program()
{
    static BenchProgram *p = new BenchProgram;
    return *p;
}

void loadPage(Editor &editor)
{
    const QByteArray bytes = largePage(kSize);
    editor.loadUtf8(bytes, largePageCharacters(bytes));
    editor.setCaret(editor.lineCount() / 2, 5);
    editor.ReplaceSelection(QStringLiteral("<b>слово</b>"));   // a count kept from an edit
}

void tickLargeDocument(benchmark::State &state)
{
    TForm1 &frame = program().frame;
    static const bool loaded = (loadPage(*frame.ActiveDocument()->memo1()), true);
    Q_UNUSED(loaded);
    for (auto _ : state)
        frame.Timer1Timer();
}

void tickEmptyDocumentFloor(benchmark::State &state)
{
    TForm1 &frame = program().frame;
    static TForm2 *empty = [&] {
        frame.NewExecute();
        return frame.ActiveDocument();
    }();
    Q_UNUSED(empty);
    for (auto _ : state)
        frame.Timer1Timer();
}

void showCaretPosition(benchmark::State &state)
{
    TForm2 *document = program().frame.documents().first();
    for (auto _ : state)
        document->ShowCaretPosition();
}

void readConfigOnceFloor(benchmark::State &state)
{
    const QString path = program().dir.filePath(QStringLiteral("config.ini"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("Tick/100MB", tickLargeDocument)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Floor/Tick/Empty", tickEmptyDocumentFloor)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ShowCaretPosition", showCaretPosition)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Floor/ReadConfigOnce", readConfigOnceFloor)->Unit(benchmark::kMicrosecond);
    return runBenchmarks(argc, argv);
}
