#pragma once
// Selection changes made so that the control does not copy the whole
// selection for the X selection each time (primaryselection.h): the control
// claims the X selection, with a copy, at every change it makes itself, so
// on a large selection every key, click and move of a drag would wait for a
// copy of all of it. Here the change is made on the caret alone, the anchor
// put back afterwards, and the selection then claimed without a copy. Only
// plain (stream) selections; a column, lines, words and the control's own
// scrolling while dragging still go the control's way.

#include <QEvent>
#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace document {

class EditorView;
class PrimarySelection;

class QuietSelection {
public:
    QuietSelection(EditorView &view, PrimarySelection &primary);

    // Shift with a caret key: the move made, or false when the key extends
    // nothing (the control then takes it).
    bool key(QKeyEvent *e);
    // A mouse event of the viewport: passed on to the control through
    // `pass`, around a change on the caret alone where it selects. False
    // when it is none of those (the caller passes it on as it is).
    bool mouse(QMouseEvent *e, const std::function<bool(QEvent *)> &pass, bool &handled);

private:
    bool plainSelection() const;
    // The change made with the anchor moved to the caret, then put back.
    void onTheCaret(const std::function<void()> &change);

    EditorView &view_;
    PrimarySelection &primary_;
    // A press outside the selection (or a Shift click) began a drag of the
    // caret, which its moves and release extend.
    bool dragging_ = false;
};

} // namespace document
