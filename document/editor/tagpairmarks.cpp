/*
 * Follows the caret and the text, and marks the tag found there together with its partner. Each
 * SCN_UPDATEUI leads to caretOrTextMoved, which sets up a PartnerSearch for the caret's tag;
 * searchOn advances it by a byte budget, then either marks the outcome or arms the timer for
 * another step. An edit discards the search before the text changes, because its stored positions
 * would no longer fit.
 */
#include "document/editor/tagpairmarks.h"

#include "document/editor/editorindicators.h"
#include "document/editor/editorview.h"

#include <QList>
#include <QPair>

namespace document {

using Sci = QsciScintillaBase;
using namespace tags;

namespace {

// Read at once from the tag, in the key's own time; and in each idle step.
constexpr qsizetype kNearBytes = 1024 * 1024;
constexpr qsizetype kStepBytes = 2 * 1024 * 1024;
// The caret's tag is looked for this far around it.
constexpr long kTagReach = 64 * 1024;

// The span points into the control's own buffer and holds only until the text changes or the
// buffer is rearranged, so callers fetch it anew for each use. Its positions are those of the
// document, not offsets from `from`.
TextSpan range(const EditorView &view, long from, long to)
{
    const auto *bytes = reinterpret_cast<const char *>(
        view.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return TextSpan(bytes, from, to);
}

void defineIndicator(EditorView &view, unsigned long indicator, const QColor &color)
{
    view.SendScintilla(Sci::SCI_INDICSETSTYLE, indicator, long(Sci::INDIC_STRAIGHTBOX));
    view.SendScintilla(Sci::SCI_INDICSETFORE, indicator, color);
    view.SendScintilla(Sci::SCI_INDICSETALPHA, indicator, 70L);
    view.SendScintilla(Sci::SCI_INDICSETOUTLINEALPHA, indicator, 160L);
    view.SendScintilla(Sci::SCI_INDICSETUNDER, indicator, 1L);
}

} // namespace

TagPairMarks::TagPairMarks(EditorView &view) : QObject(&view), view_(view)
{
    defineIndicator(view_, indicators::kTagPair, QColor(0, 120, 215));
    defineIndicator(view_, indicators::kTagUnmatched, QColor(220, 0, 0));
    step_.setSingleShot(true);
    // A zero interval fires once waiting events are handled, so keys get their turn between two
    // steps.
    step_.setInterval(0);
    connect(&step_, &QTimer::timeout, this, [this] { searchOn(kStepBytes); });
    connect(&view_, &EditorView::textChanging, this, [this] {
        // Needed beside the caret's position: the Delete key changes the text and leaves the caret
        // where it was.
        textChanged_ = true;
        search_.reset();
        step_.stop();
    });
    connect(&view_, &Sci::SCN_UPDATEUI, this, &TagPairMarks::caretOrTextMoved);
}

void TagPairMarks::caretOrTextMoved()
{
    const long caret = view_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    if (caret == caret_ && !textChanged_)
        return; // only scrolled, or our own marks changed
    caret_ = caret;
    textChanged_ = false;
    step_.stop();
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    const std::optional<Tag> tag =
        tagAround(range(view_, qMax(0L, caret - kTagReach), qMin(length, caret + kTagReach)), caret, kTagReach);
    if (search_ && tag && search_->tag().start == tag->start && search_->tag().end == tag->end)
        return; // the same tag: its search stands
    search_.reset();
    if (tag)
        search_.emplace(*tag);
    searchOn(kNearBytes);
}

void TagPairMarks::searchOn(qsizetype budget)
{
    if (!search_) {
        clearMarks();
        return;
    }
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    // Only the side still unread is handed over: stopped at 5,000,000 of 8,000,000 bytes, a
    // forward search gets 5,000,000 to 8,000,000 and a backward one 0 to 5,000,000. The budget,
    // not the span, limits the work.
    const TextSpan text = search_->forwards() ? range(view_, long(search_->position()), length)
                                              : range(view_, 0, long(search_->position()));
    if (search_->advance(text, budget) == PartnerSearch::State::Searching) {
        clearMarks();
        step_.start();
        return;
    }
    mark();
}

void TagPairMarks::mark()
{
    clearMarks();
    const Tag &tag = search_->tag();
    QList<QPair<long, long>> ranges;
    switch (search_->state()) {
    case PartnerSearch::State::Matched:
        ranges = {{long(tag.start), long(tag.end)}, {long(search_->partner().start), long(search_->partner().end)}};
        view_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicators::kTagPair);
        break;
    case PartnerSearch::State::Unmatched:
        ranges = {{long(tag.start), long(tag.end)}};
        view_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicators::kTagUnmatched);
        break;
    default:
        return;
    }
    // The fill applies to the indicator selected above and takes a length, not an end: a tag at 10
    // to 15 sends 10 and 5.
    for (const auto &[from, to] : std::as_const(ranges))
        view_.SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(from), to - from);
    marked_ = true;
}

void TagPairMarks::clearMarks()
{
    // Spares a clearing of the whole text at each caret move outside tags.
    if (!marked_)
        return;
    // The whole text: an edit since moved the marks, and grew one it fell into.
    const long length = view_.SendScintilla(Sci::SCI_GETLENGTH);
    for (const unsigned long indicator : {indicators::kTagPair, indicators::kTagUnmatched}) {
        view_.SendScintilla(Sci::SCI_SETINDICATORCURRENT, indicator);
        view_.SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, length);
    }
    marked_ = false;
}

void TagPairMarks::jumpToPartner()
{
    // Brings the search up to the present caret and text first; the loop below then finishes it
    // without waiting for idle steps, so the call returns only after the search has ended.
    caretOrTextMoved();
    if (!search_)
        return;
    while (searching())
        searchOn(kStepBytes);
    if (search_->state() != PartnerSearch::State::Matched)
        return;
    view_.SendScintilla(Sci::SCI_GOTOPOS, long(search_->partner().start));
    // Makes the new column the one that later Up and Down moves aim for.
    view_.SendScintilla(Sci::SCI_CHOOSECARETX);
}

} // namespace document
