// Opening and saving a document. Open: read the file, decode it and load it
// into the editor, in one buffer and in pieces; save of an unedited document:
// the editor's text, encoded and written. Floors: the editor control taking
// the same UTF-8 text in one append, and writing the file's bytes as they are.
// Memory: each open runs again in a fresh process (--open-memory), which reports
// its peak and resident growth relative to the UTF-8 text, beside the estimate
// the open command uses.

#include "document/editor/editor.h"
#include "document/file/documentfile.h"
#include "document/file/filecommands.h"
#include "document/file/loadlimits.h"
#include "platform/filewriter.h"
#include "platform/textfile.h"

#include "processmemory.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

using namespace platform;
using namespace document;

using codepage::CodePage;

namespace {

constexpr qsizetype kMegabyte = 1000 * 1000;
constexpr int kSizes[] = {1, 20, 100};

// A page of CR LF lines mixing markup and Russian text, of about the size.
QByteArray htmlPage(qsizetype size)
{
    QByteArray page;
    page.reserve(size + 256);
    page += "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Проверка</title>\r\n</head>\r\n<body>\r\n";
    for (int i = 1; page.size() < size - 20; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 20 == 1)
            page += "<h2 id=\"s" + n + "\">Раздел " + n + "</h2>\r\n<!-- начало раздела -->\r\n";
        page += "<p class=\"text\">Абзац " + n
                + ": съешь же ещё этих мягких французских булок, да выпей чаю. "
                  "<a href=\"page" + n + ".html\">Ссылка</a> &laquo;цитата&raquo;</p>\r\n";
        if (i % 7 == 0)
            page += "\r\n";
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

struct Sample {
    QString path;
    qsizetype utf8Size = 0;   // the text as the editor holds it
};

struct Fixture {
    QTemporaryDir dir;
    std::map<std::string, Sample> files;    // "utf8/20MB", "1251/20MB"
    std::map<int, QByteArray> editorText;   // UTF-8, LF lines, by size
    std::map<int, QString> editorTextPath;
    std::map<int, QByteArray> utf8FileBytes;

    Fixture()
    {
        for (const int mb : kSizes) {
            const QByteArray utf8 = htmlPage(mb * kMegabyte);
            const QByteArray cp1251 = codepage::encode(QString::fromUtf8(utf8), CodePage::Windows1251);
            const DecodedDocument decoded = decodeDocument(utf8);
            editorText[mb] = decoded.utf8;
            utf8FileBytes[mb] = utf8;
            const QString suffix = QStringLiteral("-%1MB").arg(mb);
            editorTextPath[mb] = dir.filePath(QStringLiteral("editor") + suffix + QStringLiteral(".txt"));
            writeFileBytes(editorTextPath[mb], {decoded.utf8});
            add("utf8", mb, QStringLiteral("utf8") + suffix, utf8, decoded.utf8.size());
            add("1251", mb, QStringLiteral("cp1251") + suffix, cp1251, decoded.utf8.size());
        }
    }

    void add(const char *page, int mb, const QString &name, const QByteArray &bytes, qsizetype utf8Size)
    {
        Sample s{dir.filePath(name + QStringLiteral(".html")), utf8Size};
        writeFileBytes(s.path, {bytes});
        files[key(page, mb)] = s;
    }

    static std::string key(const char *page, int mb) { return std::string(page) + "/" + std::to_string(mb) + "MB"; }
};

Fixture *fixture = nullptr;

void openInOneBuffer(Editor &editor, const QString &path)
{
    const DecodedDocument decoded = readDocumentFile(path);
    editor.loadUtf8(decoded.utf8, decoded.characters);
}

// The way a large file is fed under a progress dialog.
void openInPieces(Editor &editor, const QString &path)
{
    const QByteArray bytes = readFileBytes(path);
    feedDocument(editor, bytes, [](qsizetype) { return true; });
}

std::unique_ptr<QsciScintilla> floorEditor()
{
    auto control = std::make_unique<QsciScintilla>();
    control->setUtf8(true);
    control->setLexer(new QsciLexerHTML(control.get()));
    return control;
}

void appendToFloor(QsciScintilla &control, const QByteArray &utf8)
{
    control.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)utf8.size(), utf8.constData());
}

template <typename Open>
void benchOpen(benchmark::State &state, const Sample &sample, Open open)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        state.ResumeTiming();
        open(*editor, sample.path);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * sample.utf8Size);
}

void benchAppendFloor(benchmark::State &state, int mb)
{
    const QByteArray &text = fixture->editorText[mb];
    for (auto _ : state) {
        state.PauseTiming();
        auto control = floorEditor();
        state.ResumeTiming();
        appendToFloor(*control, text);
        state.PauseTiming();
        control.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}

void benchSave(benchmark::State &state, const Sample &sample)
{
    Editor editor;
    const DecodedDocument decoded = readDocumentFile(sample.path);
    editor.loadUtf8(decoded.utf8, decoded.characters);
    const QString target = sample.path + QStringLiteral(".saved");
    for (auto _ : state) {
        DocumentFormat format = decoded.format;
        writeDocumentFile(target, editor.textUtf8(), editor.lineCount(), format);
    }
    if (QFileInfo(target).size() != QFileInfo(sample.path).size())
        state.SkipWithError("the saved file differs in size from the opened one");
    state.SetBytesProcessed(state.iterations() * sample.utf8Size);
}

void benchWriteFloor(benchmark::State &state, int mb)
{
    const QByteArray &bytes = fixture->utf8FileBytes[mb];
    const QString target = fixture->dir.filePath(QStringLiteral("floor.html"));
    for (auto _ : state)
        writeFileBytes(target, {bytes});
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

int iterationsFor(int mb)
{
    return mb == 1 ? 20 : mb == 20 ? 4 : 2;
}

// Keeps each run's time for the summary of ratios to the floors.
class Reporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> milliseconds;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Child mode: one open in this fresh process; prints the peak and resident
// growth over the state just before reading, in kilobytes.
int measureOpen(const QString &variant, const QString &path)
{
    std::unique_ptr<Editor> editor;
    std::unique_ptr<QsciScintilla> control;
    if (variant == QLatin1String("floor"))
        control = floorEditor();
    else
        editor = std::make_unique<Editor>();
    // Sets the peak back to the present resident size.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const qint64 before = statusKilobytes("VmRSS:");
    if (variant == QLatin1String("floor"))
        appendToFloor(*control, readFileBytes(path));
    else if (variant == QLatin1String("pieces"))
        openInPieces(*editor, path);
    else
        openInOneBuffer(*editor, path);
    std::printf("%lld %lld\n", statusKilobytes("VmHWM:") - before, statusKilobytes("VmRSS:") - before);
    return 0;
}

void reportMemory(const QString &program)
{
    std::printf("\nMemory while opening (fresh process each), relative to the UTF-8 text; the estimate\n"
                "is what the open command checks against the available memory:\n");
    std::printf("%-12s %-8s %12s %12s %12s %12s\n", "file", "variant", "text MB", "peak", "resident", "estimate");
    for (const int mb : kSizes) {
        for (const char *page : {"utf8", "1251"}) {
            const Sample &sample = fixture->files[Fixture::key(page, mb)];
            const double estimate = double(loadlimits::peakMemoryOf(readFileBytes(sample.path))) / sample.utf8Size;
            for (const char *variant : {"buffer", "pieces", "floor"}) {
                if (QByteArray(variant) == "floor" && QByteArray(page) == "1251")
                    continue;
                const QString path = QByteArray(variant) == "floor" ? fixture->editorTextPath[mb] : sample.path;
                QProcess child;
                child.start(program, {QStringLiteral("--open-memory"), QString::fromLatin1(variant), path});
                child.waitForFinished(-1);
                const QList<QByteArray> kb = child.readAllStandardOutput().trimmed().split(' ');
                const double text = double(sample.utf8Size) / 1024.0;
                std::printf("%-12s %-8s %12.1f %11.2fx %11.2fx %11.2fx\n", Fixture::key(page, mb).c_str(), variant,
                            double(sample.utf8Size) / kMegabyte, kb.value(0).toDouble() / text,
                            kb.value(1).toDouble() / text, estimate);
            }
        }
    }
}

void reportRatios(const Reporter &reporter)
{
    std::printf("\nRatios to the floors (real time):\n");
    const auto time = [&](const std::string &name) {
        for (const auto &[run, ms] : reporter.milliseconds)
            if (run.rfind(name, 0) == 0)
                return ms;
        return 0.0;
    };
    for (const int mb : kSizes) {
        const std::string size = std::to_string(mb) + "MB";
        const double append = time("Floor/AppendText/" + size);
        const double write = time("Floor/WriteBytes/" + size);
        for (const char *page : {"utf8", "1251"}) {
            const std::string k = std::string(page) + "/" + size;
            std::printf("%-12s open %.2fx, open in pieces %.2fx, save %.2fx\n", k.c_str(),
                        append > 0 ? time("Open/" + k) / append : 0.0,
                        append > 0 ? time("OpenInPieces/" + k) / append : 0.0,
                        write > 0 ? time("Save/" + k) / write : 0.0);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--open-memory")
        return measureOpen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    Fixture files;
    fixture = &files;
    // Writing the samples leaves much dirty data; flushing it now keeps its
    // write-back out of the first timed writes.
    ::sync();
    for (const int mb : kSizes) {
        const std::string size = std::to_string(mb) + "MB";
        benchmark::RegisterBenchmark(("Floor/AppendText/" + size).c_str(), benchAppendFloor, mb)
            ->Iterations(iterationsFor(mb))->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Floor/WriteBytes/" + size).c_str(), benchWriteFloor, mb)
            ->Iterations(iterationsFor(mb))->Unit(benchmark::kMillisecond)->UseRealTime();
        for (const char *page : {"utf8", "1251"}) {
            const std::string k = Fixture::key(page, mb);
            const Sample &sample = files.files[k];
            benchmark::RegisterBenchmark(("Open/" + k).c_str(), [&sample](benchmark::State &s) {
                benchOpen(s, sample, openInOneBuffer);
            })->Iterations(iterationsFor(mb))->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark(("OpenInPieces/" + k).c_str(), [&sample](benchmark::State &s) {
                benchOpen(s, sample, openInPieces);
            })->Iterations(iterationsFor(mb))->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark(("Save/" + k).c_str(), benchSave, sample)
                ->Iterations(iterationsFor(mb))->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }

    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reportRatios(reporter);
    reportMemory(QCoreApplication::applicationFilePath());
    benchmark::Shutdown();
    return 0;
}
