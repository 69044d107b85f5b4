#pragma once
// New text written over a range of the editor's text a slice at a time, so
// that no single call holds up the window: first the old text goes but for
// its first character, then the new comes in before that character, which
// goes last. In that order undo and redo leave the caret where a single
// replacement would (at the old text's end, after the new text), and the
// control never drops its whole buffer to grow it again piece by piece.
// Everything from construction to destruction is one edit step and one undo
// step (editstep.h), told to accessibility clients as one change. Made by
// the Editor (writeOverSelection, writeOverText).

#include "document/editor/editstep.h"

#include <QByteArrayView>
#include <QPointer>

namespace document {

class EditorView;

class RangeWriter {
public:
    // Where the caret goes once all is written.
    enum class Caret {
        AfterText, // right after the new text, nothing selected
        Kept,      // on its line and column, the view where it was
    };

    // `virtualSpace` spaces go in before the new text, for a range that
    // begins beyond its line's end.
    RangeWriter(EditorView &view, qint64 from, qint64 to, long virtualSpace, Caret caret);

    // The new text's size, when known before it is written: a text longer
    // than the old one then grows the control's buffer once, now, rather
    // than again and again as it comes in (each time a copy of it all).
    void expect(qint64 newBytes);
    // Places the caret; the step then ends.
    ~RangeWriter();

    RangeWriter(const RangeWriter &) = delete;
    RangeWriter &operator=(const RangeWriter &) = delete;

    // Deletes up to `most` bytes of the old text (on to the end of a character).
    void dropOld(qint64 most);
    // Bytes of the old text still to drop (its first character not counted).
    qint64 oldLeft() const { return oldLeft_; }
    // The next bytes of the new text (UTF-8, LF), once the old text is gone.
    void write(QByteArrayView utf8);

private:
    void insert(QByteArrayView utf8);

    QPointer<EditorView> view_;
    EditStep step_;
    Caret caret_;
    qint64 at_;    // where the next new bytes go
    qint64 first_; // bytes of the old text's first character, kept until the end
    qint64 oldLeft_;
    long virtualSpace_;
    int caretLine_ = 0;
    int caretColumn_ = 0;
    long firstVisible_ = 0;
};

} // namespace document
