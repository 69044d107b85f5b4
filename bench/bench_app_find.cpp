// Keys while the find bar searches a 100 MB document. A key arrives from
// another thread at a random moment, as the display connection's reader
// hands it over, and the time counts until it has been handled; the search
// runs in slices between events and must leave every key answered within
// 50 ms. The floor in the same run is the same key once the search has
// finished: the bar open, the same matches marked, nothing searching.
// Reported: the mean as the time, the worst key as max_ms.

#include "benchprogram.h"
#include "document/editor.h"
#include "document/findbar.h"
#include "document/tform2.h"
#include "largepage.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <chrono>
#include <tuple>
#include <random>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qsizetype kSize = 100 * 1000 * 1000;
const QEvent::Type kHandled = QEvent::Type(QEvent::User + 1);

BenchProgram &program()
{
    static BenchProgram *p = [] {
        auto *program = new BenchProgram;
        const QByteArray bytes = largePage(kSize);
        Editor &editor = *program->frame.ActiveDocument()->Memo1;
        editor.loadUtf8(bytes, largePageCharacters(bytes));
        editor.setCaret(editor.lineCount() / 2, 5);
        return program;
    }();
    return *p;
}

Editor &editor()
{
    return *program().frame.ActiveDocument()->Memo1;
}

FindBar &bar()
{
    return *program().frame.ActiveDocument()->findBar;
}

// Posted right behind the key: handled once the key has been.
class Receipt : public QObject {
public:
    bool event(QEvent *e) override
    {
        if (e->type() != kHandled)
            return QObject::event(e);
        at = Clock::now();
        loop.quit();
        return true;
    }
    Clock::time_point at;
    QEventLoop loop;
};

// Milliseconds from the key's arrival to the end of its handling.
double keyLatency(int key, const QString &text)
{
    static std::mt19937 random(7);
    const int delayMicroseconds = std::uniform_int_distribution<int>(0, 20000)(random);
    QWidget *target = editor().editorWidget();
    Receipt receipt;
    Clock::time_point sent;
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
        sent = Clock::now();
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(&receipt, new QEvent(kHandled));
    });
    receipt.loop.exec();
    sender.join();
    return std::chrono::duration<double, std::milli>(receipt.at - sent).count();
}

// The bar open on "ЕЩЁ" with the focus in its field; searching, the search is
// kept running, otherwise it has finished before each key.
void measure(benchmark::State &state, bool searching, int key, const QString &text)
{
    program();
    bar().field()->setText(QStringLiteral("ЕЩЁ"));
    double worst = 0;
    for (auto _ : state) {
        if (!bar().isVisible() || (searching && !bar().isSearching())) {
            // Each search is started anew from the middle: it runs about a second.
            editor().setCaret(editor().lineCount() / 2, 5);
            bar().open();
        }
        while (!searching && bar().isSearching())
            QCoreApplication::processEvents();
        const double latency = keyLatency(key, text);
        worst = std::max(worst, latency);
        state.SetIterationTime(latency / 1000);
    }
    state.counters["max_ms"] = worst;
}

void arrowWhileSearching(benchmark::State &state)
{
    measure(state, true, Qt::Key_Right, QString());
}

void arrowFloor(benchmark::State &state)
{
    measure(state, false, Qt::Key_Right, QString());
}

void letterWhileSearching(benchmark::State &state)
{
    measure(state, true, Qt::Key_X, QStringLiteral("x"));
}

void letterFloor(benchmark::State &state)
{
    measure(state, false, Qt::Key_X, QStringLiteral("x"));
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A typed letter starts the search again: its floor waits for each search to end.
    const std::tuple<const char *, void (*)(benchmark::State &), int> runs[] = {
        {"Key/Arrow/WhileSearching/100MB", arrowWhileSearching, 100},
        {"Floor/Key/Arrow/100MB", arrowFloor, 100},
        {"Key/Letter/WhileSearching/100MB", letterWhileSearching, 100},
        {"Floor/Key/Letter/100MB", letterFloor, 20},
    };
    for (const auto &[name, function, iterations] : runs)
        benchmark::RegisterBenchmark(name, function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
