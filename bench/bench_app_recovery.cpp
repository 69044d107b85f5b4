// The journal of unsaved documents as the interface thread feels it.
// The pause: with a 100 MB document, one change and then the event loop
// turned until the journal's timer has fired and its copy is written on the
// writer's thread; the figure is the longest time the loop was held up. Its
// floor, measured the same way: copying the text out of the editor once.
// Typing: key presses in two 1 MB documents, one watched by the journal and
// one not, in turns of 200 keys so that drift of the machine hits both alike;
// the event loop turns after each key so that the journal's timers run, over
// twelve seconds, so that steady typing meets the journal's ten-second limit
// and copies are taken. The counters give each document's time per key.
// Floor: copying that 1 MB text out once.

#include "app/qtseams.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "recovery/recoveryjournal.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <memory>

using namespace platform;
using namespace document;
using namespace recovery;
using namespace app;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

QtSystem &systemSeam()
{
    static QtSystem s;
    return s;
}

QtDialogs &dialogs()
{
    static QtDialogs d(systemSeam());
    return d;
}

Seams &seams()
{
    static Seams s{dialogs(), systemSeam()};
    return s;
}

// Markup and Russian text of about size bytes, lines ending with LF.
QByteArray page(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 128);
    for (int i = 1; text.size() < size; ++i)
        text += "<li><a href=\"#" + QByteArray::number(i) + "\">Пункт " + QByteArray::number(i) + "</a></li>\n";
    text.chop(1);
    return text;
}

struct Document {
    std::unique_ptr<TForm2> window;
    std::unique_ptr<RecoveryJournal> journal;

    Document(qsizetype size, bool journalOn)
        : window(std::make_unique<TForm2>(QStringLiteral("Form2"), seams()))
    {
        if (journalOn) {
            journal = std::make_unique<RecoveryJournal>(seams());
            journal->watch(*window);
        }
        const QByteArray text = page(size);
        window->memo1()->loadUtf8(text, QString::fromUtf8(text).size() - text.count('\n'));
        window->setFile(DocumentState(QStringLiteral("New1")));
        window->memo1()->setCaret(window->memo1()->lineCount() / 2, 5);
        window->memo1()->ReplaceSelection(QStringLiteral("x"));   // unsaved, the gap in the middle
    }
};

// Turns the event loop for a time: the longest one turn took, in seconds.
double longestTurn(qint64 forMs)
{
    QElapsedTimer total, turn;
    total.start();
    qint64 longest = 0;
    while (total.elapsed() < forMs) {
        turn.start();
        QCoreApplication::processEvents();
        longest = qMax(longest, turn.nsecsElapsed());
    }
    return double(longest) / 1e9;
}

void BM_JournalWritePause(benchmark::State &state)
{
    Document doc(state.range(0) * kMegabyte, true);
    for (auto _ : state) {
        doc.window->memo1()->ReplaceSelection(QStringLiteral("y"));
        // The journal writes about two seconds after the change.
        state.SetIterationTime(longestTurn(2600));
        doc.journal->writeNow();   // the writer's thread has done it by now
    }
}

void BM_FloorCopyTextOut(benchmark::State &state)
{
    Document doc(state.range(0) * kMegabyte, false);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(doc.window->memo1()->copyOfTextUtf8().constData());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}

void typeKey(QWidget *view)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    QCoreApplication::processEvents();
}

void BM_TypingJournalOffAndOn(benchmark::State &state)
{
    constexpr int kTurn = 200;
    Document off(kMegabyte, false), on(kMegabyte, true);
    qint64 offNs = 0, onNs = 0, keys = 0;
    for (auto _ : state) {
        for (Document *doc : {&off, &on}) {
            QWidget *view = doc->window->memo1()->editorWidget();
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < kTurn; ++i)
                typeKey(view);
            (doc == &off ? offNs : onNs) += timer.nsecsElapsed();
            doc->window->memo1()->undo();   // the typed run is one step: the line does not grow
        }
        keys += kTurn;
    }
    state.counters["off_us_per_key"] = double(offNs) / 1e3 / double(keys);
    state.counters["on_us_per_key"] = double(onNs) / 1e3 / double(keys);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's folders, the journal's included, lie in a home of the
    // run's own, never the person's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("JournalWrite/InterfacePause", BM_JournalWritePause)
        ->Arg(100)->ArgName("MB")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    benchmark::RegisterBenchmark("Floor/CopyTextOut", BM_FloorCopyTextOut)
        ->Arg(100)->ArgName("MB")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    benchmark::RegisterBenchmark("Typing/1MB/JournalOffAndOn", BM_TypingJournalOffAndOn)
        ->Unit(benchmark::kMillisecond)->MinTime(12.0);
    benchmark::RegisterBenchmark("Floor/CopyTextOut", BM_FloorCopyTextOut)
        ->Arg(1)->ArgName("MB")->UseManualTime()->Unit(benchmark::kMicrosecond);
    return runBenchmarks(argc, argv);
}
