// The browser tab's page from memory: from showPage until the page's last
// element is there, for pages of 1 MB, 3 MB (past what the engine takes as a
// text) and 20 MB, shown in the preview module as the program loads it, again
// and again in one view as the tab is shown again. Floor, measured in turns
// with it: the same bytes as a file, loaded by their file: address into a
// bare view of the engine; vs_floor is the one over the other, in the same
// run, and call_ms how much of it the call to showPage holds the program's
// own thread. The engine reads a page of a scheme of its own 64 KiB at a time and
// lays the page out after each piece, so from a megabyte on the module shows
// the page from a copy in the runtime folder, as fast as the file.

#include "document/pagepreview.h"
#include "document/previewloader.h"
#include "largepage.h"
#include "platform/filewriter.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <memory>

using namespace platform;
using namespace document;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

// Turns the event loop, asking the page again and again whether its last
// element is there: the seconds since `started`, or -1 after a minute.
double untilThere(const std::function<void(const QString &script, std::function<void(const QString &)>)> &ask,
                  const QString &lastId, const QElapsedTimer &started)
{
    const QString script = QStringLiteral("document.getElementById('%1') ? 'there' : ''").arg(lastId);
    auto there = std::make_shared<bool>(false);
    while (!*there && started.elapsed() < 60000) {
        ask(script, [there](const QString &result) { *there = *there || result == QLatin1String("there"); });
        QElapsedTimer turn;
        turn.start();
        while (turn.elapsed() < 10)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return *there ? double(started.nsecsElapsed()) / 1e9 : -1;
}

void BM_PreviewFromMemory(benchmark::State &state)
{
    const QByteArray body = "<title>Large</title>\n" + largePage(state.range(0) * kMegabyte);
    QTemporaryDir dir;
    const LoadedPreviewModule loaded = loadPreviewModule(QStringLiteral(QS_MODULE_FOLDER));
    if (!loaded.module) {
        state.SkipWithError(qPrintable(loaded.error));
        return;
    }
    QWidget holder;
    holder.resize(800, 600);
    // As the program gives it: a private folder of the runtime folder's.
    QTemporaryDir copies(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath())).filePath("preview-XXXXXX"));
    PagePreview *preview = loaded.module->createPreview(&holder, copies.path());
    preview->widget()->resize(800, 600);
    holder.show();
    QWebEngineView floorView;
    floorView.resize(800, 600);
    floorView.show();

    double shown = 0, floor = 0, call = 0;
    int round = 0;
    for (auto _ : state) {
        // A page of its own each round, as after an edit, ending in an element of its own.
        const QString last = QStringLiteral("end%1").arg(++round);
        const QByteArray page = body + "\n<p id=" + last.toLatin1() + ">end</p>";
        const QString file = dir.filePath(QStringLiteral("page%1.html").arg(round));
        writeFileBytes(file, {page});

        QElapsedTimer started;
        started.start();
        preview->showPage(page, file, QStringLiteral("utf-8"));
        // What the call itself takes of the program's thread, which keys wait for.
        call += double(started.nsecsElapsed()) / 1e9;
        const double once =
            untilThere([&](const QString &script, auto done) { preview->runScript(script, done); }, last, started);
        QElapsedTimer floorStarted;
        floorStarted.start();
        floorView.load(QUrl::fromLocalFile(file));
        const double floorOnce = untilThere(
            [&](const QString &script, auto done) {
                floorView.page()->runJavaScript(script, [done](const QVariant &v) { done(v.toString()); });
            },
            last, floorStarted);
        if (once < 0 || floorOnce < 0) {
            state.SkipWithError("the page did not come");
            return;
        }
        shown += once;
        floor += floorOnce;
        state.SetIterationTime(once);
    }
    state.counters["floor_ms"] = 1000 * floor / double(state.iterations());
    state.counters["call_ms"] = 1000 * call / double(state.iterations());
    state.counters["vs_floor"] = floor > 0 ? shown / floor : 0;
}

} // namespace

BENCHMARK(BM_PreviewFromMemory)->Arg(1)->Arg(3)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PreviewFromMemory)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
