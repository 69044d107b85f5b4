// Searching a whole 100 MB page in the find bar's slices, for each kind of
// search: the time until the count is final. The floor in the same run is
// counting the same bytes with the library's own byte search in one pass.

#include "largepage.h"
#include "runbenchmarks.h"
#include "transform/searchscan.h"


using namespace transform;

namespace {

using namespace textsearch;

constexpr qsizetype kSize = 100 * 1000 * 1000;
constexpr qint64 kStepBytes = 256 * 1024;

class PageSource : public TextSource {
public:
    qint64 size() const override { return page().size(); }
    QByteArrayView range(qint64 from, qint64 length) const override
    {
        return QByteArrayView(page()).sliced(from, length);
    }
    static const QByteArray &page()
    {
        static const QByteArray bytes = largePage(kSize);
        return bytes;
    }
};

void scan(benchmark::State &state, const Options &options)
{
    const PageSource source;
    const Pattern pattern(options);
    qsizetype count = 0;
    for (auto _ : state) {
        Scan scan(pattern, source, source.size() / 2);
        while (!scan.done())
            scan.step(kStepBytes);
        count = scan.matches().count();
    }
    state.counters["matches"] = double(count);
}

void byteSearchFloor(benchmark::State &state)
{
    const QByteArrayView page(PageSource::page());
    const QByteArray needle = QStringLiteral("ещё").toUtf8();
    qsizetype count = 0;
    for (auto _ : state) {
        count = 0;
        for (qsizetype at = 0; (at = page.indexOf(needle, at)) >= 0; at += needle.size())
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = double(count);
}

} // namespace

int main(int argc, char **argv)
{
    PageSource::page();   // built before the clock runs
    const std::pair<const char *, Options> searches[] = {
        {"Scan/SameCase/100MB", {QStringLiteral("ещё"), true, false, false}},
        {"Scan/SameCase/WholeWords/100MB", {QStringLiteral("ещё"), true, true, false}},
        {"Scan/AnyCase/100MB", {QStringLiteral("ЕЩЁ"), false, false, false}},
        {"Scan/Expression/100MB", {QStringLiteral("\\d+ т"), false, false, true}},
    };
    for (const auto &[name, options] : searches)
        benchmark::RegisterBenchmark(name, [options = options](benchmark::State &state) { scan(state, options); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::RegisterBenchmark("Floor/ByteSearch/100MB", byteSearchFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
    return runBenchmarks(argc, argv);
}
