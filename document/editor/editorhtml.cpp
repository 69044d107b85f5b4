// The editor's part in writing HTML: completion and closing as tags are
// typed, the matching tag, and the marks of a page check.

#include "document/editor/editor.h"

#include "document/editor/editorview.h"
#include "document/editor/problemmarks.h"
#include "document/editor/tagpairmarks.h"
#include "document/editor/tagtyping.h"

namespace document {

using Sci = QsciScintillaBase;

// Passed straight on to the view's tag typing object. Suggesting and closing are separate
// switches, so setting one here does not send the other.
void Editor::setTagSuggestions(bool on)
{
    view_->tagTyping().setSuggesting(on);
}

void Editor::setTagClosing(bool on)
{
    view_->tagTyping().setClosing(on);
}

void Editor::jumpToMatchingTag()
{
    view_->tagPairMarks().jumpToPartner();
}

// Copies every mark field by field into the type the view's mark object takes. An empty list is
// handed on as well, and the order of the marks is kept.
void Editor::setProblemMarks(const QList<ProblemMark> &marks)
{
    QList<ProblemMarks::Mark> placed;
    placed.reserve(marks.size());
    for (const ProblemMark &mark : marks)
        placed.append({mark.from, mark.to, mark.error, mark.tip});
    view_->problemMarks().set(placed);
}

QList<qint64> Editor::problemMarkStarts() const
{
    return view_->problemMarks().starts();
}

QPair<int, int> Editor::lineColumnAt(qint64 byte) const
{
    const long position = long(qBound<qint64>(0, byte, byteLength()));
    const long line = view_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long start = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long column = view_->SendScintilla(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(start), position);
    return {int(line) + 1, int(column) + 1};
}

qint64 Editor::byteAt(int line, int column) const
{
    const long lines = view_->SendScintilla(Sci::SCI_GETLINECOUNT);
    // Lines outside the text are pulled to the first or last one, so the lookups below get a valid
    // index.
    const long index = qBound(0L, long(line - 1), lines - 1);
    const long start = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    const long end = view_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(index));
    // The control answers 0 when the count runs past the end of the text. With a line from byte 10
    // to 12, column 2 gives 11 and column 9 gives 12; column 0 counts as 1.
    const long position =
        view_->SendScintilla(Sci::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start), long(qMax(0, column - 1)));
    // Beyond the line's end the relative position runs out, or into the next line.
    return position == 0 && column > 1 ? end : qMin(position, end);
}

} // namespace document
