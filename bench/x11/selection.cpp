// Selection changes on a 100 MB page under X11, where every change of the
// selection becomes the X selection: the editor's Select All, Shift with the
// caret keys, Shift and a click and a drag of a 100 MB selection; for
// reference the bare control's Select All. Each figure is the median of RUNS,
// of the change alone and with the events it sets going (its repaint);
// floors in the same run: Page Down and Ctrl+End, which show a new screen.
// The page is styled all through first, so that no figure holds a step of
// the styling that otherwise runs in idle time after a jump to its end.
// Then another program (READER, tests/helpers/readselection.cpp) pastes the
// selection of the whole page: its time, and whether it got every byte.
//   x11_selection READER [RUNS]
#include "document/editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace document;

using Sci = QsciScintillaBase;

namespace {

constexpr qsizetype kSize = 100 * 1000 * 1000;

QByteArray page()
{
    QByteArray text;
    text.reserve(kSize + 128);
    for (int i = 1; text.size() < kSize; ++i)
        text += "<p class=\"x\">Строка " + QByteArray::number(i) + " текста &amp; ещё</p>\n";
    text.chop(1);
    return text;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The time of a change, and of it with the events it set going (the
// repaint of the window included).
struct Times {
    std::vector<double> change, withEvents;
};

void timed(Times &times, const std::function<void()> &change)
{
    QElapsedTimer clock;
    clock.start();
    change();
    times.change.push_back(clock.nsecsElapsed() / 1e6);
    QCoreApplication::processEvents();
    times.withEvents.push_back(clock.nsecsElapsed() / 1e6);
}

void key(QWidget *view, int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
}

void mouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::KeyboardModifiers modifiers)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, modifiers);
    QApplication::sendEvent(viewport, &event);
}

QPoint pointOf(Sci &control, long position)
{
    return QPoint(int(control.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, position)) + 1,
                  int(control.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, position)) + 4);
}

// A line near the end shown, the caret left where it is: a place on it.
long shownNearTheEnd(Editor &editor, Sci &control, int line = 2)
{
    control.SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, long(editor.lineCount() - 20));
    QCoreApplication::processEvents();
    return control.SendScintilla(Sci::SCI_POSITIONFROMLINE, control.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) + line)
           + 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString reader = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    const QByteArray text = page();
    const qint64 characters = QString::fromUtf8(text).size() - text.count('\n');

    QMainWindow window;
    auto *editor = new Editor;
    window.setCentralWidget(editor);
    window.resize(800, 600);
    window.show();
    editor->loadUtf8(text, characters);
    editor->focusEditor();
    auto &control = *static_cast<Sci *>(editor->editorWidget());
    QWidget *view = editor->editorWidget();
    QWidget *viewport = control.viewport();
    // All of it styled first: otherwise the steps that style the text in
    // idle time, after a jump to the end, run in every figure.
    control.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
    QCoreApplication::processEvents();

    Times selectAll, shiftUp, ctrlShiftEnd, shiftClick, drag, bare, pageDown, ctrlEnd;
    for (int r = 0; r < runs; ++r) {
        // Floors: a page of new text shown, at the start and after a jump.
        editor->setCaret(1, 1);
        QCoreApplication::processEvents();
        timed(pageDown, [&] { key(view, Qt::Key_PageDown, Qt::NoModifier); });
        editor->setCaret(1, 1);
        QCoreApplication::processEvents();
        timed(ctrlEnd, [&] { key(view, Qt::Key_End, Qt::ControlModifier); });
        editor->setCaret(1, 1);
        QCoreApplication::processEvents();
        timed(selectAll, [&] { editor->selectAll(); });
        timed(shiftUp, [&] { key(view, Qt::Key_Up, Qt::ShiftModifier); });
        editor->setCaret(1, 1);
        QCoreApplication::processEvents();
        timed(ctrlShiftEnd, [&] { key(view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); });
        editor->setCaret(1, 3);
        const long target = shownNearTheEnd(*editor, control);
        timed(shiftClick, [&] {
            mouse(viewport, QEvent::MouseButtonPress, pointOf(control, target), Qt::ShiftModifier);
            mouse(viewport, QEvent::MouseButtonRelease, pointOf(control, target), Qt::ShiftModifier);
        });
        // A drag begun at the start and gone on to near the end, then two
        // lines further.
        editor->setCaret(1, 1);
        QCoreApplication::processEvents();
        mouse(viewport, QEvent::MouseButtonPress, pointOf(control, 0), Qt::NoModifier);
        mouse(viewport, QEvent::MouseMove, pointOf(control, shownNearTheEnd(*editor, control, 2)), Qt::NoModifier);
        const long further = shownNearTheEnd(*editor, control, 4);
        timed(drag, [&] { mouse(viewport, QEvent::MouseMove, pointOf(control, further), Qt::NoModifier); });
        mouse(viewport, QEvent::MouseButtonRelease, pointOf(control, further), Qt::NoModifier);
    }

    // The bare control, its change notices off, holding the same text.
    {
        QMainWindow bareWindow;
        auto *bareControl = new QsciScintilla;
        bareControl->setUtf8(true);
        bareControl->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
        bareControl->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        bareWindow.setCentralWidget(bareControl);
        bareWindow.resize(800, 600);
        bareWindow.show();
        QCoreApplication::processEvents();
        for (int r = 0; r < runs; ++r) {
            bareControl->SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0UL);
            QCoreApplication::processEvents();
            timed(bare, [&] { bareControl->SendScintilla(Sci::SCI_SELECTALL); });
        }
    }

    // Another program pastes the whole page.
    editor->selectAll();
    QCoreApplication::processEvents();
    QProcess paste;
    QElapsedTimer clock;
    clock.start();
    paste.start(reader, QStringList());
    while (paste.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        paste.waitForFinished(5);
    }
    const double pasteMs = clock.nsecsElapsed() / 1e6;
    const QByteArray expected = QByteArray::number(text.size()) + ' '
                                + QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
    const bool whole = paste.readAllStandardOutput().trimmed() == expected;

    std::printf("Selection changes on a %lld MB page under X11, median of %d, ms (target: under 20):\n",
                static_cast<long long>(text.size() / 1000000), runs);
    std::printf("%-44s %10s %18s\n", "", "the change", "with its repaint");
    const auto row = [](const char *name, const Times &times) {
        std::printf("%-44s %10.2f %18.2f\n", name, median(times.change), median(times.withEvents));
    };
    row("Select All", selectAll);
    row("Shift+Up after Select All", shiftUp);
    row("Ctrl+Shift+End from the start", ctrlShiftEnd);
    row("Shift and a click near the end", shiftClick);
    row("a drag of 100 MB two lines further", drag);
    row("floor: Page Down (a new screen shown)", pageDown);
    row("floor: Ctrl+End (the end shown)", ctrlEnd);
    row("reference: the bare control's Select All", bare);
    std::printf("with the repaint, over the floor: Select All %.2f, Shift+Up %.2f, Shift and a click %.2f, "
                "the drag %.2f (Page Down); Ctrl+Shift+End %.2f (Ctrl+End)\n",
                median(selectAll.withEvents) / median(pageDown.withEvents),
                median(shiftUp.withEvents) / median(pageDown.withEvents),
                median(shiftClick.withEvents) / median(pageDown.withEvents),
                median(drag.withEvents) / median(pageDown.withEvents),
                median(ctrlShiftEnd.withEvents) / median(ctrlEnd.withEvents));
    std::printf("Select All over the bare control's: %.4f\n", median(selectAll.withEvents) / median(bare.withEvents));
    std::printf("another program pasting the whole page: %.0f ms, %s\n", pasteMs,
                whole ? "every byte" : "NOT the whole text");
    return whole ? 0 : 1;
}
