// The open command as the person meets it: the file read block by block
// through the seams, each block told to the progress that may appear, then
// decoded and fed to the editor (loadDocumentFile), for 20 MB and 100 MB
// pages in UTF-8. Floor, measured the same way: the file's bytes read in one
// go and handed to the bare editor control in one append.

#include "app/qtseams.h"
#include "document/editor/editor.h"
#include "document/file/filecommands.h"
#include "largepage.h"
#include "platform/filewriter.h"
#include "platform/textfile.h"
#include "runbenchmarks.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

using namespace platform;
using namespace document;
using namespace app;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

struct Files {
    QTemporaryDir dir;
    QString path(int mb) const { return dir.filePath(QStringLiteral("page-%1MB.html").arg(mb)); }
    Files()
    {
        for (const int mb : {20, 100})
            writeFileBytes(path(mb), {largePage(mb * kMegabyte)});
    }
};

Files &files()
{
    static Files f;
    return f;
}

Seams &seams()
{
    static QtSystem system;
    static QtDialogs dialogs(system);
    static Seams s{dialogs, system};
    return s;
}

// Seconds one open of each kind takes.
double openCommand(const QString &path)
{
    auto editor = std::make_unique<Editor>();
    QElapsedTimer timer;
    timer.start();
    const bool loaded = loadDocumentFile(*editor, path, nullptr, seams()).has_value();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return loaded ? seconds : -1;
}

double floorReadAndAppend(const QString &path)
{
    auto control = std::make_unique<QsciScintilla>();
    control->setUtf8(true);
    control->setLexer(new QsciLexerHTML(control.get()));
    QElapsedTimer timer;
    timer.start();
    const QByteArray bytes = readFileBytes(path);
    control->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)bytes.size(), bytes.constData());
    return double(timer.nsecsElapsed()) / 1e9;
}

// The command's time; the floor's and the ratio as counters, in turns so
// that drift of the machine hits both alike.
void BM_OpenCommand(benchmark::State &state)
{
    const QString path = files().path(int(state.range(0)));
    double command = 0, floor = 0;
    for (auto _ : state) {
        const double once = openCommand(path);
        if (once < 0) {
            state.SkipWithError("the load was cancelled");
            return;
        }
        command += once;
        floor += floorReadAndAppend(path);
        state.SetIterationTime(once);
    }
    state.counters["floor_ms"] = 1000 * floor / double(state.iterations());
    state.counters["vs_floor"] = floor > 0 ? command / floor : 0;
}

} // namespace

BENCHMARK(BM_OpenCommand)->Arg(20)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
