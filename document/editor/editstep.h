#pragma once
// One edit of a document as the person sees it. While a step is open the
// editor holds back its change notice; when the outermost step ends,
// changed() is emitted once for all that happened inside. A OneUndoStep step
// also makes all its changes one step of the undo history; a step over the
// control's own work (keys typed, clicks, undo and redo) leaves the history
// as the control records it, so typed characters still run together into one
// undo step. Steps nest. Every edit of the text opens one.

#include <QPointer>

namespace document {

class EditorView;

class EditStep {
public:
    enum class Undo {
        OneUndoStep,
        AsTheControlRecords,
    };

    explicit EditStep(EditorView &view, Undo undo = Undo::OneUndoStep);
    // Closes the step, unless the editor has gone meanwhile (a key that
    // closed its window).
    ~EditStep();

    EditStep(const EditStep &) = delete;
    EditStep &operator=(const EditStep &) = delete;

private:
    QPointer<EditorView> view_;
    bool undoAction_;
};

} // namespace document
