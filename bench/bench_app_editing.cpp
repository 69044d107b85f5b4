// Replace within the selection and go to line on large documents.
// Replace: the command's own steps on the editor (selected text, replacing
// every td without regard to case, ReplaceSelection) on 1 MB and 10 MB of
// selected markup, so the two sizes show whether it grows linearly. Floors in
// the same run: a plain copy of the same text, and the editor's round trip of
// the selection without replacing anything.
// Go to line: reading the typed number and moving the caret, between the
// first and the last line of 1,000 and 1,000,000 lines.

#include "document/editor/editor.h"
#include "platform/wholenumber.h"
#include "runbenchmarks.h"
#include "transform/replacetext.h"

#include <QApplication>

using namespace platform;
using namespace transform;
using namespace document;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;

// Table rows of markup and Russian text, lines ending with LF as the editor
// holds them, of about size UTF-8 bytes.
QByteArray tableRows(qsizetype size)
{
    QByteArray rows;
    rows.reserve(size + 128);
    for (int i = 1; rows.size() < size; ++i)
        rows += "<tr><td>Ячейка " + QByteArray::number(i) + "</td><TD class=\"Td\">цена</Td></tr>\n";
    rows.chop(1);
    return rows;
}

qint64 codePointsWithoutBreaks(const QString &text)
{
    return text.size() - text.count(QLatin1Char('\n'));
}

struct Document {
    QByteArray utf8;
    QString text;   // the selection as the command reads it
    qint64 characters = 0;

    explicit Document(qsizetype size)
        : utf8(tableRows(size))
        , text(QString::fromUtf8(utf8).replace(QLatin1Char('\n'), QLatin1String("\r\n")))
        , characters(codePointsWithoutBreaks(QString::fromUtf8(utf8)))
    {
    }
};

const Document &document(qsizetype megabytes)
{
    static const Document one(kMegabyte), ten(10 * kMegabyte);
    return megabytes == 1 ? one : ten;
}

void selectWholeText(Editor &editor, const Document &doc)
{
    editor.loadUtf8(doc.utf8, doc.characters);
    editor.selectAll();
}

void BM_ReplaceInSelection(benchmark::State &state)
{
    const Document &doc = document(state.range(0));
    Editor editor;
    for (auto _ : state) {
        state.PauseTiming();
        selectWholeText(editor, doc);
        state.ResumeTiming();
        editor.ReplaceSelection(replaceAllIgnoringCase(editor.selectedText(), QStringLiteral("td"),
                                                       QStringLiteral("th")));
    }
    state.SetBytesProcessed(state.iterations() * doc.utf8.size());
}

// The replacing alone, on the selected text.
void BM_ReplaceText(benchmark::State &state)
{
    const Document &doc = document(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(replaceAllIgnoringCase(doc.text, QStringLiteral("td"), QStringLiteral("th")));
    state.SetBytesProcessed(state.iterations() * doc.utf8.size());
}

// Floor: the editor gives the selection out and takes it back unchanged.
void BM_FloorSelectionRoundTrip(benchmark::State &state)
{
    const Document &doc = document(state.range(0));
    Editor editor;
    for (auto _ : state) {
        state.PauseTiming();
        selectWholeText(editor, doc);
        state.ResumeTiming();
        editor.ReplaceSelection(editor.selectedText());
    }
    state.SetBytesProcessed(state.iterations() * doc.utf8.size());
}

// Floor: a plain copy of the same text.
void BM_FloorCopyText(benchmark::State &state)
{
    const Document &doc = document(state.range(0));
    for (auto _ : state) {
        QString copy(doc.text.constData(), doc.text.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * doc.utf8.size());
}

void BM_GotoLine(benchmark::State &state)
{
    const int count = int(state.range(0));
    QByteArray utf8;
    utf8.reserve(qsizetype(count) * 12);
    for (int i = 0; i < count; ++i)
        utf8 += "<p>" + QByteArray::number(i) + "</p>\n";
    utf8.chop(1);
    Editor editor;
    editor.loadUtf8(utf8, codePointsWithoutBreaks(QString::fromLatin1(utf8)));
    editor.setCaret(1, 8);
    const QString targets[] = {QString::number(count), QStringLiteral("1")};
    int next = 0;
    for (auto _ : state) {
        if (const std::optional<qint32> line = parseWholeNumber(targets[next]))
            editor.gotoLine(*line);
        next ^= 1;
    }
    if (editor.caretColumn() != 8)
        state.SkipWithError("the column was not kept");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ReplaceInSelection)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReplaceText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorSelectionRoundTrip)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorCopyText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GotoLine)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
