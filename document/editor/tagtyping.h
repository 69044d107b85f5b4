#pragma once
// What the editor does as tags are typed, each part an option: the list of
// names that fit the caret (completionlists.h), and end tags put in
// (tagclosing.h). Typing alone never changes what goes in while the list is
// open: characters go in as typed and the list follows them; Tab takes the
// chosen entry, and so does Enter once an arrow key has moved in the list;
// Enter otherwise closes the list and breaks the line; Esc closes it. An
// end tag put in is an undo step of its own.

#include <QObject>

class QKeyEvent;

namespace document {

class EditorView;

class TagTyping : public QObject {
public:
    // A child of the control, living as long as it does.
    explicit TagTyping(EditorView &view);

    void setSuggesting(bool on);
    void setClosing(bool on);

    // Whether a list of names is open.
    bool listShown() const;
    // A key pressed in the control, before the control sees it; true when
    // the key was for the list alone and goes no further.
    bool keyPress(QKeyEvent &event);

private:
    void characterAdded(int character);
    void putInEndTag(long caret, const QByteArray &text, bool caretAfter);
    // Opens (or narrows) the list for the caret; closes it when nothing fits.
    void offerNames();

    EditorView &view_;
    bool suggesting_ = true;
    bool closing_ = false;
    // An arrow key moved in the list since it opened or was narrowed.
    bool moved_ = false;
};

} // namespace document
