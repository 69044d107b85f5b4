/*
 * Draws the found places as wavy indicators and uses the indicator's value as the link back to a
 * mark. set() stores the tips and fills each range with the mark's number, counted from one; the
 * control moves the ranges as the text is edited. starts() and showTip() read the value at a
 * position and subtract one to reach the entry.
 */
#include "document/editor/problemmarks.h"

#include "document/editor/editorindicators.h"
#include "document/editor/editorview.h"

#include <QToolTip>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// The order matters: set() takes the first for errors and the second for notes.
constexpr unsigned long kIndicators[] = {indicators::kProblemError, indicators::kProblemNote};
// How long the pointer rests before the tip shows.
constexpr long kDwellMs = 400;

} // namespace

ProblemMarks::ProblemMarks(EditorView &view) : QObject(&view), view_(view)
{
    view_.SendScintilla(Sci::SCI_INDICSETSTYLE, indicators::kProblemError, long(Sci::INDIC_SQUIGGLEPIXMAP));
    view_.SendScintilla(Sci::SCI_INDICSETFORE, indicators::kProblemError, QColor(220, 0, 0));
    view_.SendScintilla(Sci::SCI_INDICSETSTYLE, indicators::kProblemNote, long(Sci::INDIC_SQUIGGLEPIXMAP));
    view_.SendScintilla(Sci::SCI_INDICSETFORE, indicators::kProblemNote, QColor(230, 140, 0));
    connect(&view_, &Sci::SCN_DWELLSTART, this, &ProblemMarks::showTip);
    connect(&view_, &Sci::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

void ProblemMarks::clear()
{
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const unsigned long indicator : kIndicators) {
        view_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
        view_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, length);
    }
    tips_.clear();
    // Without marks there is nothing to show, so the control's dwell notices stay off until set()
    // turns them on.
    view_.SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, long(Sci::SC_TIME_FOREVER));
}

void ProblemMarks::set(const QList<Mark> &marks)
{
    clear();
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const Mark &mark : marks) {
        tips_ << mark.tip;
        // Both ends are clamped to the text: with 100 bytes, a mark from 90 to 120 covers 90 to
        // 100, and one from 120 to 130 becomes empty.
        const long from = long(qBound(qint64(0), mark.from, qint64(length)));
        const long to = long(qBound(qint64(from), mark.to, qint64(length)));
        // The tip has already been added, so an empty mark still uses up its number and later
        // marks keep theirs; starts() reports it as -1.
        if (to == from)
            continue;
        // The value names the mark, so its place can be found again.
        view_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, mark.error ? kIndicators[0] : kIndicators[1]);
        view_.SendScintilla(Sci::SCI_SETINDICATORVALUE, long(tips_.size()));
        view_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
    }
    if (!tips_.isEmpty())
        view_.SendScintilla(Sci::SCI_SETMOUSEDWELLTIME, kDwellMs);
}

QList<qint64> ProblemMarks::starts() const
{
    QList<qint64> starts(tips_.size(), -1);
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const unsigned long indicator : kIndicators) {
        // The runs of the indicator, a mark's value or none, one after another.
        for (long at = 0; at < length;) {
            const long value = view_.SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, at);
            // An edit can split a mark into several runs. The scan goes upwards, so the first run
            // found is the lowest and the later ones are ignored.
            if (value > 0 && value <= starts.size() && starts[value - 1] < 0)
                starts[value - 1] = at;
            const long end = view_.SendScintilla(Sci::SCI_INDICATOREND, indicator, at);
            if (end <= at)
                break;
            at = end;
        }
    }
    return starts;
}

void ProblemMarks::showTip(int position, int x, int y)
{
    if (position < 0)
        return;
    for (const unsigned long indicator : kIndicators) {
        const long value = view_.SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, long(position));
        if (value > 0 && value <= tips_.size()) {
            QToolTip::showText(view_.viewport()->mapToGlobal(QPoint(x, y)), tips_.at(value - 1), view_.viewport());
            return;
        }
    }
}

} // namespace document
