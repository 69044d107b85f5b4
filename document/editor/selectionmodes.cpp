#include "document/editor/selectionmodes.h"

#include "document/editor/editorview.h"
#include "document/editor/editstep.h"

#include <QList>
#include <QtGlobal>

#include <algorithm>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// One row of a column selection: its bytes, and the virtual space in front
// of them when the row starts beyond its line's end.
struct Row {
    long start = 0;
    long end = 0;
    long startVirtual = 0;
};

QList<Row> rows(const EditorView &view)
{
    QList<Row> list;
    const long count = view.SendScintilla(Sci::SCI_GETSELECTIONS);
    for (unsigned long i = 0; i < static_cast<unsigned long>(count); ++i) {
        const long caret = view.SendScintilla(Sci::SCI_GETSELECTIONNCARET, i);
        const long anchor = view.SendScintilla(Sci::SCI_GETSELECTIONNANCHOR, i);
        const long caretVirtual = view.SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, i);
        const long anchorVirtual = view.SendScintilla(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, i);
        Row row{qMin(caret, anchor), qMax(caret, anchor), 0};
        // Virtual space only follows a line's end, so only a row that starts
        // and ends there has it at its start.
        if (caret == anchor)
            row.startVirtual = qMin(caretVirtual, anchorVirtual);
        list.append(row);
    }
    std::sort(list.begin(), list.end(), [](const Row &a, const Row &b) { return a.start < b.start; });
    return list;
}

QByteArray bytesOf(const EditorView &view, long from, long to)
{
    if (to <= from)
        return QByteArray();
    const auto *text = reinterpret_cast<const char *>(
        view.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return QByteArray(text, to - from);
}

// Text going in where a row starts beyond its line's end is preceded by
// spaces up to the row's column; nothing going in needs none.
QByteArray padded(const QByteArray &text, long virtualSpace)
{
    return text.isEmpty() ? text : QByteArray(virtualSpace, ' ') + text;
}

void replaceRange(EditorView &view, long from, long to, const QByteArray &bytes)
{
    view.SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    view.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
}

int rectangleCommand(int key)
{
    // clang-format off
    switch (key) {
    case Qt::Key_Up: return Sci::SCI_LINEUPRECTEXTEND;
    case Qt::Key_Down: return Sci::SCI_LINEDOWNRECTEXTEND;
    case Qt::Key_Left: return Sci::SCI_CHARLEFTRECTEXTEND;
    case Qt::Key_Right: return Sci::SCI_CHARRIGHTRECTEXTEND;
    case Qt::Key_Home: return Sci::SCI_HOMERECTEXTEND;
    case Qt::Key_End: return Sci::SCI_LINEENDRECTEXTEND;
    case Qt::Key_PageUp: return Sci::SCI_PAGEUPRECTEXTEND;
    case Qt::Key_PageDown: return Sci::SCI_PAGEDOWNRECTEXTEND;
    default: return 0;
    }
    // clang-format on
}

// The plain caret moves; in the control's line mode with moves extending,
// each of them extends a selection of whole lines.
int caretCommand(int key)
{
    // clang-format off
    switch (key) {
    case Qt::Key_Up: return Sci::SCI_LINEUP;
    case Qt::Key_Down: return Sci::SCI_LINEDOWN;
    case Qt::Key_Left: return Sci::SCI_CHARLEFT;
    case Qt::Key_Right: return Sci::SCI_CHARRIGHT;
    case Qt::Key_Home: return Sci::SCI_HOME;
    case Qt::Key_End: return Sci::SCI_LINEEND;
    case Qt::Key_PageUp: return Sci::SCI_PAGEUP;
    case Qt::Key_PageDown: return Sci::SCI_PAGEDOWN;
    default: return 0;
    }
    // clang-format on
}

void extendLines(EditorView &view, int command)
{
    // Setting the line mode turns "moves extend" over when the mode is
    // already set, and on otherwise; it also widens the selection to whole
    // lines. Moves extend only for this one command, so plain caret keys
    // afterwards move without selecting.
    if (view.SendScintilla(Sci::SCI_GETSELECTIONMODE) != Sci::SC_SEL_LINES
        || !view.SendScintilla(Sci::SCI_GETMOVEEXTENDSSELECTION))
        view.SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_LINES);
    view.SendScintilla(command);
    view.SendScintilla(Sci::SCI_SETSELECTIONMODE, Sci::SC_SEL_LINES);
}

} // namespace

namespace selectionmodes {

bool extendByKey(EditorView &view, SelectionMode mode, int key)
{
    if (mode == SelectionMode::Column) {
        const int command = rectangleCommand(key);
        if (command)
            view.SendScintilla(command);
        return command != 0;
    }
    if (mode == SelectionMode::Lines) {
        const int command = caretCommand(key);
        if (command)
            extendLines(view, command);
        return command != 0;
    }
    return false;
}

bool isColumnSelection(const EditorView &view)
{
    return view.SendScintilla(Sci::SCI_SELECTIONISRECTANGLE) || view.SendScintilla(Sci::SCI_GETSELECTIONS) > 1;
}

QByteArray columnText(const EditorView &view)
{
    QByteArray text;
    bool first = true;
    for (const Row &row : rows(view)) {
        if (!first)
            text += '\n';
        first = false;
        text += bytesOf(view, row.start, row.end);
    }
    return text;
}

void replaceColumn(EditorView &view, const QByteArray &utf8)
{
    if (utf8 == columnText(view))
        return;
    const QList<Row> rectangle = rows(view);
    const QList<QByteArray> lines = utf8.split('\n');
    long caret = 0, caretVirtual = 0;
    EditStep step(view);
    if (lines.size() == rectangle.size()) {
        long shift = 0; // what the rows above have grown by
        for (qsizetype i = 0; i < rectangle.size(); ++i) {
            const Row &row = rectangle[i];
            const QByteArray bytes = padded(lines[i], row.startVirtual);
            replaceRange(view, row.start + shift, row.end + shift, bytes);
            caret = row.start + shift + bytes.size();
            caretVirtual = bytes.isEmpty() ? row.startVirtual : 0;
            shift += bytes.size() - (row.end - row.start);
        }
    } else {
        for (auto row = rectangle.crbegin(); row != rectangle.crend(); ++row)
            replaceRange(view, row->start, row->end, QByteArray());
        const Row &corner = rectangle.first();
        const QByteArray bytes = padded(utf8, corner.startVirtual);
        replaceRange(view, corner.start, corner.start, bytes);
        caret = corner.start + bytes.size();
        caretVirtual = bytes.isEmpty() ? corner.startVirtual : 0;
    }
    view.SendScintilla(Sci::SCI_SETEMPTYSELECTION, caret);
    view.SendScintilla(Sci::SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, caretVirtual);
    view.SendScintilla(Sci::SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, caretVirtual);
    view.SendScintilla(Sci::SCI_CHOOSECARETX);
    view.SendScintilla(Sci::SCI_SCROLLCARET);
}

} // namespace selectionmodes

} // namespace document
