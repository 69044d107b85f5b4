// Keys while the find bar searches a 100 MB document. A key arrives from
// another thread at a random moment, as the display connection's reader
// hands it over, and the time counts until it has been handled; the search
// runs in slices between events and must leave every key answered within
// 50 ms. The keys go to the bar's field: an arrow key, whose floor in the same
// run is the same key once the search has finished, and a typed letter,
// which starts the search again, against the same letter in a bare edit
// field. (A key the editor handles costs what the editor costs on such a
// text, search or none; the editor's own benchmarks measure that.)
// Reported: the mean as the time; p95_ms, p99_ms and max_ms of the keys.

#include "benchprogram.h"
#include "document/editor/editor.h"
#include "document/find/findbar.h"
#include "document/tform2.h"
#include "largepage.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

using Clock = std::chrono::steady_clock;

constexpr qsizetype kSize = 100 * 1000 * 1000;
const QEvent::Type kHandled = QEvent::Type(QEvent::User + 1);

BenchProgram &program()
{
    static BenchProgram *p = [] {
        auto *program = new BenchProgram;
        const QByteArray bytes = largePage(kSize);
        Editor &editor = *program->frame.ActiveDocument()->memo1();
        editor.loadUtf8(bytes, largePageCharacters(bytes));
        editor.setCaret(editor.lineCount() / 2, 5);
        return program;
    }();
    return *p;
}

Editor &editor()
{
    return *program().frame.ActiveDocument()->memo1();
}

FindBar &bar()
{
    return *program().frame.ActiveDocument()->findBar();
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
double keyLatency(QWidget *target, int key, const QString &text)
{
    static std::mt19937 random(7);
    const int delayMicroseconds = std::uniform_int_distribution<int>(0, 20000)(random);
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

// Opens the bar on "ЕЩЁ" from the middle of the text: a search of about a second.
void startSearch()
{
    editor().setCaret(editor().lineCount() / 2, 5);
    bar().field()->setText(QStringLiteral("ЕЩЁ"));
    bar().open();
}

// The latencies of one benchmark, reported when it ends.
class Latencies {
public:
    explicit Latencies(benchmark::State &state) : state_(state) {}
    ~Latencies()
    {
        std::sort(all_.begin(), all_.end());
        if (all_.empty())
            return;
        const auto at = [&](double share) { return all_[std::min(all_.size() - 1, size_t(share * all_.size()))]; };
        state_.counters["p95_ms"] = at(0.95);
        state_.counters["p99_ms"] = at(0.99);
        state_.counters["max_ms"] = all_.back();
    }
    void add(double milliseconds)
    {
        all_.push_back(milliseconds);
        state_.SetIterationTime(milliseconds / 1000);
    }

private:
    benchmark::State &state_;
    std::vector<double> all_;
};

void arrowWhileSearching(benchmark::State &state)
{
    program();
    Latencies latencies(state);
    for (auto _ : state) {
        if (!bar().isSearching())
            startSearch();
        latencies.add(keyLatency(bar().field(), Qt::Key_Left, QString()));
    }
}

void arrowFloor(benchmark::State &state)
{
    program();
    startSearch();
    Latencies latencies(state);
    for (auto _ : state) {
        while (bar().isSearching())
            QCoreApplication::processEvents();
        latencies.add(keyLatency(bar().field(), Qt::Key_Left, QString()));
    }
}

// A letter, then Backspace: each changes what to find and searches again.
void letterSearchingAgain(benchmark::State &state)
{
    program();
    startSearch();
    bar().field()->end(false);
    Latencies latencies(state);
    bool typed = false;
    for (auto _ : state) {
        latencies.add(typed ? keyLatency(bar().field(), Qt::Key_Backspace, QString())
                            : keyLatency(bar().field(), Qt::Key_X, QStringLiteral("x")));
        typed = !typed;
    }
}

void letterFloor(benchmark::State &state)
{
    program();
    bar().dismiss();
    QLineEdit bare;
    bare.show();
    Latencies latencies(state);
    bool typed = false;
    for (auto _ : state) {
        latencies.add(typed ? keyLatency(&bare, Qt::Key_Backspace, QString())
                            : keyLatency(&bare, Qt::Key_X, QStringLiteral("x")));
        typed = !typed;
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Made on first use, as a child of the application: here, not on the
    // thread that makes the first key event.
    QInputDevice::primaryKeyboard();
    const std::pair<const char *, void (*)(benchmark::State &)> runs[] = {
        {"Key/Arrow/WhileSearching/100MB", arrowWhileSearching},
        {"Floor/Key/Arrow/SearchFinished/100MB", arrowFloor},
        {"Key/Letter/SearchingAgain/100MB", letterSearchingAgain},
        {"Floor/Key/Letter/BareField", letterFloor},
    };
    for (const auto &[name, function] : runs)
        benchmark::RegisterBenchmark(name, function)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
    return runBenchmarks(argc, argv);
}
