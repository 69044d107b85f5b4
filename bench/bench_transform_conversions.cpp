// The character conversions and selection transformations on 1 M and 10 M
// characters of mixed Cyrillic and Latin markup. Each must stay linear and
// close to the floor: a plain loop copying the text character by character.

#include "transform/selectiontransforms.h"
#include "transform/strunit.h"

#include <benchmark/benchmark.h>

#include <QHash>

using namespace transform;

namespace {

const QString &sampleText(qsizetype size)
{
    static QHash<qsizetype, QString> texts;
    QString &text = texts[size];
    if (text.isEmpty()) {
        const QString lines[] = {
            QString::fromUtf8("<p class=\"intro\">Привет, <b>мир</b>! Hello, world.</p>\r\n"),
            QString::fromUtf8("<li><a href=\"page.html\">Съешь же ещё этих булок</a></li>\r\n"),
            QString::fromUtf8("  Shchuka i yozh, zhuk: ch'to? Ёлка &amp; ЩИТ < 3 > 2\n"),
            QString::fromUtf8("<td>The quick brown fox — быстрая лиса 😀</td>\r\n"),
        };
        text.reserve(size);
        for (int i = 0; text.size() < size; ++i)
            text += lines[i % 4];
        text.truncate(size);
    }
    return text;
}

void setUp(benchmark::State &state, const QString &text)
{
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}

void BM_Floor_CopyLoop(benchmark::State &state)
{
    const QString &text = sampleText(state.range(0));
    for (auto _ : state) {
        QString copy;
        copy.reserve(text.size());
        for (QChar c : text)
            copy += c;
        benchmark::DoNotOptimize(copy.constData());
    }
    setUp(state, text);
}

// A stricter reference: the same copy written through a pre-sized buffer.
void BM_Floor_CopyIntoSized(benchmark::State &state)
{
    const QString &text = sampleText(state.range(0));
    for (auto _ : state) {
        QString copy(text.size(), Qt::Uninitialized);
        QChar *to = copy.data();
        for (QChar c : text)
            *to++ = c;
        benchmark::DoNotOptimize(copy.constData());
    }
    setUp(state, text);
}

template <QString (*Convert)(const QString &)>
void BM_Convert(benchmark::State &state)
{
    const QString &text = sampleText(state.range(0));
    for (auto _ : state) {
        QString result = Convert(text);
        benchmark::DoNotOptimize(result.constData());
    }
    setUp(state, text);
}

QString changeListItems(const QString &text)
{
    return selectiontransforms::changeLines(text, QStringLiteral("<li>~</li>"));
}

} // namespace

#define QS_SIZES ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Floor_CopyLoop) QS_SIZES;
BENCHMARK(BM_Floor_CopyIntoSized) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::Transliterate) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::Detransliterate) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::InvertCase) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::LayoutLatToRus) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::LayoutRusToLat) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::Capitalize) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::ToLowerCase) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::ToUpperCase) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, StrUnit::RandomCase) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, selectiontransforms::StripTags) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, selectiontransforms::reverseCharacters) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, selectiontransforms::deleteSpaces) QS_SIZES;
BENCHMARK_TEMPLATE(BM_Convert, changeListItems) QS_SIZES;

BENCHMARK_MAIN();
