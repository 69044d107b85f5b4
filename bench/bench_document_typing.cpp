// One typed edit in a large document: the cost must not grow with the
// document. Floor in the same run: the same edit in a one-line document.

#include "document/editor.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

QByteArray documentOf(qsizetype bytes)
{
    const QByteArray line = "<p class=\"note\">Привет, мир: hello, world</p>\n";
    QByteArray text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes)
        text += line;
    return text;
}

void typeAtEnd(benchmark::State &state)
{
    const QByteArray text = documentOf(state.range(0));
    Editor editor;
    editor.loadUtf8(text, QString::fromUtf8(text).size());
    editor.setCaret(editor.lineCount(), 1);
    for (auto _ : state) {
        editor.ReplaceSelection(QStringLiteral("x"));
        benchmark::DoNotOptimize(editor.characterCount());
    }
    state.SetLabel(std::to_string(text.size()) + " bytes in the document");
}

} // namespace

BENCHMARK(typeAtEnd)->Arg(64)->Arg(1 << 20)->Arg(100 << 20)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
