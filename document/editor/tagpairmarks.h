#pragma once
// The two tags of the pair the caret stands in, marked under the text; a tag
// without its partner is marked as unmatched. The partner is looked for
// within a megabyte at once; farther away the search goes on in steps while
// the program is idle, so the caret keeps moving meanwhile, and a move or an
// edit starts it over.

#include "document/tags/tagmatch.h"

#include <QObject>
#include <QTimer>

#include <optional>

namespace document {

class EditorView;

class TagPairMarks : public QObject {
public:
    // A child of the control, living as long as it does.
    explicit TagPairMarks(EditorView &view);

    // Puts the caret at the start of the other tag of the pair; nothing when
    // the caret is in no tag or its tag has no partner.
    void jumpToPartner();
    // The search for the caret's tag goes on in idle steps.
    bool searching() const { return search_ && search_->state() == tags::PartnerSearch::State::Searching; }

private:
    void caretOrTextMoved();
    void searchOn(qsizetype budget);
    void mark();
    void clearMarks();

    EditorView &view_;
    std::optional<tags::PartnerSearch> search_;
    QTimer step_;
    long caret_ = -1;
    bool textChanged_ = true;
    bool marked_ = false; // some tag is marked now
};

} // namespace document
