// The editor's part in long work on its text: what kind of selection it is,
// the writers that put a new text in a slice at a time, and the label of
// the work's progress dialog.

#include "document/editor/editor.h"

#include "document/editor/editorview.h"
#include "document/editor/rangewriter.h"
#include "document/editor/selectionmodes.h"

namespace document {

using Sci = QsciScintillaBase;

bool Editor::selectsOneRun() const
{
    return !selectionmodes::isColumnSelection(*view_) && view_->hasSelectedCharacters();
}

bool Editor::selectsColumn() const
{
    return selectionmodes::isColumnSelection(*view_);
}

std::unique_ptr<RangeWriter> Editor::writeOverSelection()
{
    // Virtual space in front of the selection becomes real spaces, as in
    // ReplaceSelection.
    const unsigned long main = view_->SendScintilla(Sci::SCI_GETMAINSELECTION);
    const long caret = view_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long anchor = view_->SendScintilla(Sci::SCI_GETANCHOR);
    const long caretVirt = view_->SendScintilla(Sci::SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    const long anchorVirt = view_->SendScintilla(Sci::SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    const long virt = caret < anchor ? caretVirt : anchor < caret ? anchorVirt : qMin(caretVirt, anchorVirt);
    return std::make_unique<RangeWriter>(*view_, qMin(caret, anchor), qMax(caret, anchor), virt,
                                         RangeWriter::Caret::AfterText);
}

std::unique_ptr<RangeWriter> Editor::writeOverText()
{
    return std::make_unique<RangeWriter>(*view_, 0, byteLength(), 0, RangeWriter::Caret::Kept);
}

void Editor::holdView(bool held)
{
    view_->setUpdatesEnabled(!held);
    view_->holdStyling(held);
}

void Editor::setWorkLabel(const std::function<QString()> &label)
{
    workLabel_ = label;
}

QString Editor::workLabel() const
{
    return workLabel_ ? workLabel_() : QString();
}

} // namespace document
