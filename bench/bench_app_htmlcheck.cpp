// The HTML check in the whole program. Checking a 1 MB page with faults,
// from the command until the list shows its messages and the text is marked,
// against `tidy -q -e` on the same file, run from here (its process start
// included, as a person's shell would pay it); the target is 1.2x. And the
// window while a 20 MB page is checked: a timer pings every 10 ms from the
// command until the list shows the messages, and the longest gap between two
// pings is the time the window could not answer (target 50 ms), against the
// same pings on an idle window.
// Reported: our time per iteration; floor_ms and ratio, or longest_gap_ms,
// idle_gap_ms and the check's check_ms.

#include "benchprogram.h"
#include "document/check/pagecheckpanel.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace document;
using namespace app;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

// A page with a fault every fifty lines: an end tag left out, an image
// without its text, an unknown entity.
QByteArray faultyPage(qsizetype size)
{
    QByteArray text = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
    for (int i = 1; text.size() < size; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 50) {
        case 0:
            text += "<p>Строка " + n + " <b>жирный <i>курсив</b></i> &nosuch; ещё\n";
            break;
        case 1:
            text += "<img src=\"a" + n + ".png\">\n";
            break;
        default:
            text += "<p class=\"x\">Строка " + n + " текста &amp; <a href=\"#" + n + "\">ссылка</a></p>\n";
        }
    }
    return text + "</body></html>\n";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct CheckedProgram {
    BenchProgram program;
    TForm2 *document = program.frame.ActiveDocument();
    PageCheckPanel *panel = document->htmlCheck();

    explicit CheckedProgram(const QByteArray &page)
    {
        document->memo1()->loadUtf8(page, QString::fromUtf8(page).size() - page.count('\n'));
        QApplication::processEvents();
    }
    // F7, and the event loop turned until the list shows the messages.
    void check()
    {
        QEventLoop loop;
        QObject::connect(panel, &PageCheckPanel::checked, &loop, &QEventLoop::quit);
        program.frame.action(QStringLiteral("checkm"))->trigger();
        if (panel->checking())
            loop.exec();
        QApplication::processEvents();
    }
};

void BM_CheckAgainstTidy(benchmark::State &state)
{
    const QByteArray page = faultyPage(kMegabyte);
    CheckedProgram p(page);
    const QString file = p.program.dir.filePath(QStringLiteral("page.html"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(page);
    out.close();
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    if (tidy.isEmpty()) {
        state.SkipWithError("no tidy program");
        return;
    }
    p.check();   // the module is loaded once per run
    if (p.panel->list()->model()->rowCount() == 0)
        state.SkipWithError("no messages");
    std::vector<double> ours, floors;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        p.check();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ours.back() / 1000);

        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        timer.start();
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), file});
        process.waitForFinished(-1);
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["messages"] = p.panel->list()->model()->rowCount();
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(ours) / median(floors);
}

// The longest gap between pings every 10 ms while `during` runs the loop.
double longestGap(const std::function<void()> &during)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer ping;
    ping.setInterval(10);
    ping.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ping.start();
    last = clock.nsecsElapsed();
    during();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return longest / 1e6;
}

void BM_WindowAnswersDuringACheck(benchmark::State &state)
{
    CheckedProgram p(faultyPage(state.range(0) * kMegabyte));
    p.check();   // the module is loaded once per run
    std::vector<double> gaps, idle, checks;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        gaps.push_back(longestGap([&] { p.check(); }));
        checks.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(gaps.back() / 1000);
        const qint64 took = timer.elapsed();
        idle.push_back(longestGap([&] {
            QEventLoop loop;
            QTimer::singleShot(int(took), &loop, &QEventLoop::quit);
            loop.exec();
        }));
    }
    state.counters["longest_gap_ms"] = median(gaps);
    state.counters["idle_gap_ms"] = median(idle);
    state.counters["check_ms"] = median(checks);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("HtmlCheck/1MB/AgainstTidy", BM_CheckAgainstTidy)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
    benchmark::RegisterBenchmark("HtmlCheck/WindowAnswers", BM_WindowAnswersDuringACheck)
        ->Arg(20)->ArgName("MB")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    return runBenchmarks(argc, argv);
}
