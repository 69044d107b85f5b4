// Writing HTML in the editor, each against its floor in the same run.
// The completion list: a key typed in a 1 MB page until its list of names
// stands on the screen (after "<", after a blank in a start tag, after "</"
// deep in nested elements), against the bare editor control typing the same
// key and showing its own list with the same entries; the target is 1.3x.
// The matching tag: the caret moved into a tag whose partner lies within a
// megabyte, until both are marked (target 5 ms), against the same caret move
// into text; and into a tag whose partner ends a 20 MB page, until both are
// marked off the key path (target 50 ms), with the longest turn of the event
// loop meanwhile, against a bare caret move.
// Reported: our time per iteration; floor_ms, ratio (and longest_turn_ms).

#include "document/editor/editor.h"
#include "document/editor/editorindicators.h"
#include "document/tags/completionlists.h"
#include "runbenchmarks.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>

#include <algorithm>
#include <vector>

using namespace document;

namespace {

using Sci = QsciScintillaBase;

constexpr qsizetype kMegabyte = 1000 * 1000;

// A page of nested sections about `size` bytes long, lines ending with LF.
QByteArray nestedPage(qsizetype size)
{
    QByteArray text = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n<div class=\"page\">\n";
    for (int i = 1; text.size() < size; ++i)
        text += "<section><h2>Part " + QByteArray::number(i) + "</h2><p class=\"x\">Text <b>bold</b> &amp; "
                "<a href=\"#" + QByteArray::number(i) + "\">link</a></p></section>\n";
    return text + "</div>\n</body></html>";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void type(QWidget *widget, char c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(QLatin1Char(c)));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

// Our editor and the bare control side by side, shown, holding one page.
struct SideBySide {
    QMainWindow ourWindow, bareWindow;
    Editor *editor = new Editor;
    QsciScintilla *bare = new QsciScintilla;

    explicit SideBySide(const QByteArray &page)
    {
        ourWindow.setCentralWidget(editor);
        bareWindow.setCentralWidget(bare);
        for (QMainWindow *w : {&ourWindow, &bareWindow}) {
            w->resize(800, 600);
            w->show();
        }
        editor->loadUtf8(page, QString::fromUtf8(page).size() - page.count('\n'));
        bare->setUtf8(true);
        bare->SendScintilla(Sci::SCI_SETTEXT, 0UL, page.constData());
        QApplication::processEvents();
    }
    Sci *ours() const { return static_cast<Sci *>(editor->editorWidget()); }
    // Caret at a byte position in both.
    void caretAt(qint64 at)
    {
        editor->selectBytes(at, at);
        bare->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        QApplication::processEvents();
    }
};

// Types `prefix` untimed, then `key` timed until its list is painted, in both.
void completionList(benchmark::State &state, const QByteArray &prefix, char key, double share)
{
    const QByteArray page = nestedPage(kMegabyte);
    SideBySide s(page);
    const qint64 at = qint64(page.size() * share);
    std::vector<double> ours, floors;
    for (auto _ : state) {
        s.caretAt(at);
        for (char c : prefix) {
            type(s.editor->editorWidget(), c);
            type(s.bare, c);
        }
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        type(s.editor->editorWidget(), key);
        QApplication::processEvents();
        ours.push_back(timer.nsecsElapsed() / 1e6);
        if (!s.ours()->SendScintilla(Sci::SCI_AUTOCACTIVE))
            state.SkipWithError("no list opened");

        // The same entries in the control's own list.
        const qint64 caret = s.editor->selectionStartByte();
        const tags::Completion completion = tags::completionAt(
            tags::TextSpan(s.editor->textUtf8(0, caret).data(), 0, caret), caret);
        const QByteArray entries = completion.entries.join(' ');
        timer.start();
        type(s.bare, key);
        s.bare->SendScintilla(Sci::SCI_AUTOCSETORDER, long(Sci::SC_ORDER_CUSTOM));
        s.bare->SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(completion.typed), entries.constData());
        QApplication::processEvents();
        floors.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ours.back() / 1000);

        for (Sci *control : {s.ours(), static_cast<Sci *>(s.bare)}) {
            control->SendScintilla(Sci::SCI_AUTOCCANCEL);
            for (qsizetype i = 0; i <= prefix.size(); ++i)
                control->SendScintilla(Sci::SCI_DELETEBACK);
        }
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(ours) / median(floors);
}

bool pairMarked(const SideBySide &s, qint64 at)
{
    return s.ours()->SendScintilla(Sci::SCI_INDICATORVALUEAT, indicators::kTagPair, long(at)) != 0;
}

// The caret into a tag whose partner lies `distance` bytes on, until both are marked.
void matchingTag(benchmark::State &state, qsizetype distance, qsizetype pageSize)
{
    QByteArray page = "<div>\n" + nestedPage(distance).mid(16) + "\n</div>\n";
    const qint64 partner = page.size() - 7;
    page += nestedPage(pageSize - page.size()).mid(16);
    SideBySide s(page);
    const qint64 text = page.indexOf("Text ") + 2;
    std::vector<double> ours, floors, turns;
    for (auto _ : state) {
        s.caretAt(text);
        QElapsedTimer timer;
        timer.start();
        s.editor->selectBytes(2, 2);
        s.ours()->viewport()->repaint();
        double longest = timer.nsecsElapsed() / 1e6;
        while (!pairMarked(s, partner)) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        }
        ours.push_back(timer.nsecsElapsed() / 1e6);
        turns.push_back(longest);
        state.SetIterationTime(ours.back() / 1000);

        // The same move into text, on the bare control.
        s.bare->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(text));
        QApplication::processEvents();
        timer.start();
        s.bare->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(text + 1));
        s.bare->viewport()->repaint();
        floors.push_back(timer.nsecsElapsed() / 1e6);
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(ours) / median(floors);
    state.counters["longest_turn_ms"] = median(turns);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto manual = [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    };
    manual(benchmark::RegisterBenchmark("CompletionList/Elements/1MB",
                                        [](benchmark::State &s) { completionList(s, "", '<', 0.5); }));
    manual(benchmark::RegisterBenchmark("CompletionList/Attributes/1MB",
                                        [](benchmark::State &s) { completionList(s, "\n<div", ' ', 0.5); }));
    manual(benchmark::RegisterBenchmark("CompletionList/EndTag/1MB",
                                        [](benchmark::State &s) { completionList(s, "<", '/', 0.99); }));
    manual(benchmark::RegisterBenchmark("MatchingTag/Within1MB",
                                        [](benchmark::State &s) { matchingTag(s, 900 * kMegabyte / 1000, 3 * kMegabyte); }));
    manual(benchmark::RegisterBenchmark("MatchingTag/Across20MB",
                                        [](benchmark::State &s) { matchingTag(s, 20 * kMegabyte, 20 * kMegabyte); }));
    return runBenchmarks(argc, argv);
}
