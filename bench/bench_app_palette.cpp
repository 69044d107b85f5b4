// Opening the command palette with every command listed, the frame's whole
// design and the shipped lists' box items, until it is shown and painted: as
// the command does it (the frame made its palette once it stood, and lists
// the commands anew), and with a palette made anew. The floor in the same run is a plain QListView of the same rows, shown and
// painted alike; the ratio of the two, in processor time (the machine may be
// busy with other work), is printed at the end (the target is at most 1.3).

#include "app/commandlist.h"
#include "app/commandpalette.h"
#include "benchprogram.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListView>
#include <QStringListModel>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace app;

namespace {

BenchProgram &program()
{
    static BenchProgram *p = new BenchProgram;
    return *p;
}

// Shows the window and lets it paint, as a person would see it.
void showPainted(QWidget &window)
{
    window.show();
    QCoreApplication::processEvents();
    window.repaint();
}

// The command as a person gives it: the frame lists the commands anew in
// the palette it keeps and shows it; closed again outside the measurement.
void openPalette(benchmark::State &state)
{
    TForm1 &frame = program().frame;
    for (auto _ : state) {
        frame.allcmdmClick();
        auto *palette = frame.findChild<CommandPalette *>();
        palette->repaint();
        benchmark::DoNotOptimize(palette->list()->model()->rowCount());
        state.PauseTiming();
        palette->reject();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(paletteCommands(frame).size());
}

// The first opening in a frame that has just started (and made its palette
// once it stood); the frame itself is made outside the measurement.
void firstOpen(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<BenchProgram>();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        fresh->frame.allcmdmClick();
        auto *palette = fresh->frame.findChild<CommandPalette *>();
        palette->repaint();
        benchmark::DoNotOptimize(palette->list()->model()->rowCount());
        state.PauseTiming();
        fresh.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A palette made anew and opened: what the first opening would cost had
// the frame not made its palette once it stood.
void makePalette(benchmark::State &state)
{
    TForm1 &frame = program().frame;
    for (auto _ : state) {
        CommandPalette palette(QStringLiteral("All commands"), &frame);
        palette.setCommands(paletteCommands(frame));
        showPainted(palette);
        benchmark::DoNotOptimize(palette.list()->model()->rowCount());
    }
}

void plainListViewFloor(benchmark::State &state)
{
    TForm1 &frame = program().frame;
    QStringList texts;
    for (const PaletteCommand &c : paletteCommands(frame))
        texts << c.text;
    for (auto _ : state) {
        QStringListModel model(texts);
        QListView view(&frame);
        view.setWindowFlags(Qt::Dialog);
        view.setUniformItemSizes(true);
        view.setModel(&model);
        view.resize(frame.width() * 3 / 5, frame.height() / 2);
        showPainted(view);
        benchmark::DoNotOptimize(view.model()->rowCount());
    }
}

// The console's report, keeping each run's time for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The boxes hold the shipped lists, as a person starts with them.
    const std::pair<const char *, const char *> lists[] = {
        {"esccb", "escapesymbols.txt"}, {"metacb", "metatags.txt"}, {"autocb", "autos.txt"}, {"execcb", "execs.txt"}};
    for (const auto &[box, list] : lists) {
        QFile file(QStringLiteral(QS_SOURCE_DIR "/programfolder/Lists/") + QLatin1String(list));
        if (file.open(QIODevice::ReadOnly))
            program().frame.comboBox(QLatin1String(box))->addItems(
                QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    }
    benchmark::RegisterBenchmark("Palette/Open", openPalette)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Palette/FirstOpen", firstOpen)->Unit(benchmark::kMillisecond)->Iterations(30);
    benchmark::RegisterBenchmark("Palette/MadeAndOpened", makePalette)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Floor/PlainListView", plainListViewFloor)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A run's name may carry its settings after the benchmark's own ("/iterations:30").
    const auto timeOf = [&](const std::string &name) {
        for (const auto &[run, time] : reporter.times)
            if (run == name || run.rfind(name + "/", 0) == 0)
                return time;
        return 0.0;
    };
    const double floor = timeOf("Floor/PlainListView");
    for (const char *name : {"Palette/Open", "Palette/FirstOpen", "Palette/MadeAndOpened"})
        if (floor > 0 && timeOf(name) > 0)
            std::printf("%s over Floor/PlainListView, processor time: %.2f (target: at most 1.30)\n", name,
                        timeOf(name) / floor);
    return 0;
}
