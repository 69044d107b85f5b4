// The editor's part in finding a text: its bytes by range, the selection in
// bytes, what is on screen, and the marks of the matches found.

#include "document/editor/editor.h"

#include "document/editor/editorindicators.h"
#include "document/editor/editorview.h"

namespace document {

using Sci = QsciScintillaBase;

namespace {

// The marks are an indicator, not a style: they lie over the highlighting
// without touching it.
constexpr unsigned long kMarkIndicator = indicators::kFoundText;

// A line longer than this is taken only as far as the screen shows it.
constexpr long kLongLine = 4096;
// Bytes beyond each edge of the screen, for characters cut by it.
constexpr long kEdgeSlack = 256;

void defineMarks(EditorView &view)
{
    view.SendScintilla(Sci::SCI_INDICSETSTYLE, kMarkIndicator, long(Sci::INDIC_ROUNDBOX));
    view.SendScintilla(Sci::SCI_INDICSETFORE, kMarkIndicator, QColor(255, 190, 0));
    view.SendScintilla(Sci::SCI_INDICSETALPHA, kMarkIndicator, 110L);
    view.SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, kMarkIndicator, 220L);
    view.SendScintilla(Sci::SCI_INDICSETUNDER, kMarkIndicator, 1L);
    view.SendScintilla(Sci::SCI_SETINDICATORCURRENT, kMarkIndicator);
}

} // namespace

qint64 Editor::byteLength() const
{
    return view_->SendScintilla(Sci::SCI_GETLENGTH);
}

QByteArrayView Editor::textUtf8(qint64 from, qint64 length) const
{
    const auto *text = reinterpret_cast<const char *>(
        view_->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), long(length)));
    return QByteArrayView(text, length);
}

qint64 Editor::selectionStartByte() const
{
    return view_->SendScintilla(Sci::SCI_GETSELECTIONSTART);
}

qint64 Editor::selectionEndByte() const
{
    return view_->SendScintilla(Sci::SCI_GETSELECTIONEND);
}

void Editor::selectBytes(qint64 from, qint64 to)
{
    // A match off the screen comes to its middle rather than to an edge.
    const long line = view_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
    const long first = view_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long shown = view_->SendScintilla(Sci::SCI_LINESONSCREEN);
    const long visible = view_->SendScintilla(Sci::SCI_VISIBLEFROMDOCLINE, line);
    if (visible < first || visible >= first + shown)
        view_->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, qMax(0L, visible - shown / 2));
    view_->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(from), long(to));
    view_->SendScintilla(Sci::SCI_CHOOSECARETX);
    view_->SendScintilla(Sci::SCI_SCROLLRANGE, static_cast<unsigned long>(from), long(to));
}

QList<QPair<qint64, qint64>> Editor::visibleBytes() const
{
    QList<QPair<qint64, qint64>> ranges;
    const long lines = view_->SendScintilla(Sci::SCI_GETLINECOUNT);
    const long first = view_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long shown = view_->SendScintilla(Sci::SCI_LINESONSCREEN) + 1;
    const long width = view_->viewport()->width();
    long previous = -1;
    for (long visible = first; visible <= first + shown; ++visible) {
        const long line = view_->SendScintilla(Sci::SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lines)
            break;
        if (line == previous)
            continue;
        previous = line;
        long start = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        long end = view_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        if (end - start > kLongLine) {
            const long y = view_->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, start);
            const long left = view_->SendScintilla(Sci::SCI_POSITIONFROMPOINT, 0UL, y);
            const long right = view_->SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(width), y);
            start = qMax(start, left - kEdgeSlack);
            end = qMin(end, right + kEdgeSlack);
        }
        ranges.append({start, end});
    }
    return ranges;
}

void Editor::clearMarks()
{
    defineMarks(*view_);
    view_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, view_->SendScintilla(Sci::SCI_GETLENGTH));
}

void Editor::addMark(qint64 from, qint64 to)
{
    defineMarks(*view_);
    view_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), long(to - from));
}

bool Editor::isMarked(qint64 at) const
{
    return view_->SendScintilla(Sci::SCI_INDICATORVALUEAT, kMarkIndicator, long(at)) != 0;
}

} // namespace document
