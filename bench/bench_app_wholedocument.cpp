// The commands that rewrite a whole 100 MB selection, run through the frame
// as the person runs them: every case and layout conversion, reversal, space
// and tag removal, change lines, numbering (of the whole text), replace
// within the selection, a plug-in's ConvertStr (the example upper-case
// plug-in) and Cut and Copy. For each: its time; the longest time the event
// loop did not turn while it ran (a 10 ms timer, the window's answer); when
// the progress dialog showed; and the peak memory over the start, against
// the selection's bytes. Each run is a fresh process, so that no run's heap
// is another's. After each the text is undone once and must be the page
// again (one undo step). Floor in the same run: QString::toUpper of the
// selected text plus one ReplaceSelection of the result; the summary prints
// each command's time over the floor (target 1.5), the longest pause
// (target 50 ms), the dialog's time (target 0.5 s) and the memory (target 3).

#include "app/qtseams.h"
#include "app/tform1.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "largepage.h"
#include "processmemory.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

using namespace platform;
using namespace document;
using namespace app;

namespace {

constexpr qsizetype kSize = 100 * 1000 * 1000;

class BenchSystem : public QtSystem {
public:
    explicit BenchSystem(const QString &folder) : folder_(folder) {}
    ProgramFolders folders() const override { return ProgramFolders::single(folder_); }

private:
    QString folder_;
};

// The real dialogs, but change lines is answered without a box.
class AnsweringDialogs : public QtDialogs {
public:
    using QtDialogs::QtDialogs;
    std::optional<QString> inputBox(const QString &, const QString &) override { return QStringLiteral("<li>~</li>"); }
};

// The English texts and the example upper-case plug-in in the program
// folder before the frame scans it.
bool prepareFolder(const QTemporaryDir &dir)
{
    const QString plugin =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/plugins-examples/uppercase.splu");
    return QFile::copy(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini"),
                       dir.filePath(QStringLiteral("config.ini")))
           && QFile::copy(plugin, dir.filePath(QStringLiteral("uppercase.splu")));
}

struct Program {
    QTemporaryDir dir;
    bool prepared = prepareFolder(dir);
    BenchSystem system{dir.path() + QLatin1Char('/')};
    AnsweringDialogs dialogs{system};
    Seams seams{dialogs, system};
    TForm1 frame{seams};

    Program() { frame.show(); }
    Editor &editor() const { return *frame.ActiveDocument()->memo1(); }
};

Program *program = nullptr;

const QByteArray &page()
{
    static const QByteArray bytes = largePage(kSize);
    return bytes;
}

// Sets the peak back to the present resident size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Figures {
    double milliseconds = 0;
    double longestPause = 0;   // ms the event loop did not turn
    double dialogAt = -1;      // ms from the start until the progress dialog showed; -1: never
    double memory = 0;         // peak over the start, in selection bytes
};

// Runs the command with a 10 ms timer watching the event loop.
Figures measure(const std::function<void()> &command)
{
    Figures run;
    QElapsedTimer clock, sinceTick;
    QTimer ping;
    ping.setInterval(10);
    QObject::connect(&ping, &QTimer::timeout, [&] {
        run.longestPause = qMax(run.longestPause, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
        if (run.dialogAt < 0) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                    run.dialogAt = clock.nsecsElapsed() / 1e6;
        }
    });
    resetPeak();
    const qint64 before = statusKilobytes("VmRSS:");
    ping.start();
    clock.start();
    sinceTick.start();
    command();
    run.milliseconds = clock.nsecsElapsed() / 1e6;
    run.longestPause = qMax(run.longestPause, sinceTick.nsecsElapsed() / 1e6);
    ping.stop();
    run.memory = double(statusKilobytes("VmHWM:") - before) * 1024 / kSize;
    return run;
}

void loadAndSelectAll()
{
    Editor &editor = program->editor();
    editor.loadUtf8(page(), largePageCharacters(page()));
    editor.selectAll();
}

// The commands by name, each run once in a child process.
std::map<std::string, std::function<void()>> &commands()
{
    static std::map<std::string, std::function<void()>> all;
    return all;
}

// Child: loads the page, selects it all, runs the command and prints its
// figures; then undoes once and says whether that gave the page back.
int runChild(const std::string &name)
{
    Program p;
    program = &p;
    if (!p.prepared || p.frame.PluginFiles.isEmpty()) {
        std::fprintf(stderr,
                     "the program folder could not be prepared (the plug-in example is built with the program)\n");
        return 1;
    }
    loadAndSelectAll();
    Editor &editor = p.editor();
    Figures run;
    bool undone = true;
    if (name == "Floor/ToUpperAndReplaceSelection") {
        const QString selected = editor.selectedText();
        run = measure([&] { editor.ReplaceSelection(selected.toUpper()); });
    } else {
        run = measure(commands().at(name));
        const bool changes = name != "Command/Copy";
        if (changes && editor.textUtf8() == QByteArrayView(page()))
            undone = false;
        if (changes)
            editor.undo();
        undone = undone && editor.textUtf8() == QByteArrayView(page());
    }
    std::printf("%f %f %f %f %d\n", run.milliseconds, run.longestPause, run.dialogAt, run.memory, int(undone));
    program = nullptr;
    return 0;
}

void runInChild(benchmark::State &state, const std::string &name)
{
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), QString::fromStdString(name)});
        child.waitForFinished(-1);
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
        if (child.exitCode() != 0 || figures.size() != 5) {
            state.SkipWithError("the child failed");
            return;
        }
        if (figures[4] != "1")
            state.SkipWithError("the text did not change, or one undo did not give the page back");
        state.SetIterationTime(figures[0].toDouble() / 1000);
        state.counters["pause_ms"] = figures[1].toDouble();
        state.counters["dialog_ms"] = figures[2].toDouble();
        state.counters["memory_x"] = figures[3].toDouble();
    }
}

// Keeps each run's figures for the summary.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, Figures> runs;

    void ReportRuns(const std::vector<Run> &reported) override;
};

void Reporter::ReportRuns(const std::vector<Run> &reported)
{
    for (const Run &r : reported) {
        if (r.aggregate_name != "median")
            continue;
        Figures &run = runs[r.run_name.function_name];
        run.milliseconds = r.GetAdjustedRealTime();
        run.longestPause = r.counters.at("pause_ms");
        run.dialogAt = r.counters.at("dialog_ms");
        run.memory = r.counters.at("memory_x");
    }
    ConsoleReporter::ReportRuns(reported);
}

void summary(const Reporter &reporter)
{
    const auto found = reporter.runs.find("Floor/ToUpperAndReplaceSelection");
    const double floorMs = found == reporter.runs.end() ? 0 : found->second.milliseconds;
    std::printf("\nOn a 100 MB selection (medians); floor: QString::toUpper + ReplaceSelection = %.0f ms\n", floorMs);
    std::printf("%-34s %9s %9s %10s %10s %9s\n", "command", "ms", "x floor", "pause ms", "dialog ms", "memory");
    for (const auto &[name, run] : reporter.runs) {
        std::printf("%-34s %9.0f %9.2f %10.1f %10.0f %8.2fx\n", name.c_str(), run.milliseconds,
                    floorMs > 0 ? run.milliseconds / floorMs : 0.0, run.longestPause, run.dialogAt, run.memory);
    }
    std::printf("Targets: x floor <= 1.5, pause <= 50 ms, the dialog at 500 ms (none for shorter work), "
                "memory <= 3x\n");
}

void trigger(const char *name)
{
    program->frame.action(QString::fromLatin1(name))->trigger();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::pair<const char *, const char *> items[] = {
        {"Capitalize", "N16"},  {"ToUpperCase", "N17"},    {"ToLowerCase", "N18"},    {"RandomCase", "N19"},
        {"RusToLat", "RusLat1"}, {"LatToRus", "LatRus1"}, {"InvertCase", "N20"},     {"Transliterate", "N22"},
        {"Detransliterate", "N23"}, {"Reverse", "revm"}, {"DeleteSpaces", "delspm"}, {"StripTags", "htmlm"},
        {"ChangeLines", "chsm"}, {"Numbering", "numm"}, {"Copy", "copym"}, {"Cut", "cutm"},
    };
    for (const auto &[name, action] : items)
        commands()[std::string("Command/") + name] = [action = action] { trigger(action); };
    commands()["Command/ReplaceInSelection"] = [] {
        program->frame.replacebClick();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const QList<QLineEdit *> fields = w->findChildren<QLineEdit *>();
            if (!w->isVisible() || fields.size() != 2)
                continue;
            fields.at(0)->setText(QStringLiteral("строка"));
            fields.at(1)->setText(QStringLiteral("line"));
            w->hide();
        }
        program->frame.ReplaceDialog1Replace();
    };
    commands()["Command/PluginConvertStr"] = [] { program->frame.PluginClick(0); };

    if (argc == 3 && QByteArray(argv[1]) == "--run")
        return runChild(argv[2]);

    const auto add = [](const std::string &name) {
        benchmark::RegisterBenchmark(name.c_str(), [name](benchmark::State &s) { runInChild(s, name); })
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    add("Floor/ToUpperAndReplaceSelection");
    for (const auto &entry : commands())
        add(entry.first);

    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    summary(reporter);
    benchmark::Shutdown();
    return 0;
}
