/*
 * Opens an operation and then, if asked, an undo action, and closes them in reverse order so that
 * they nest properly.
 */
#include "document/editor/editstep.h"

#include "document/editor/editorview.h"

namespace document {

EditStep::EditStep(EditorView &view, Undo undo) : view_(&view), undoAction_(undo == Undo::OneUndoStep)
{
    view.beginOperation();
    if (undoAction_)
        view.beginUndoAction();
}

EditStep::~EditStep()
{
    if (!view_)
        return;
    if (undoAction_)
        view_->endUndoAction();
    view_->endOperation();
}

} // namespace document
