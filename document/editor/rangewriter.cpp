/*
 * Replaces a range in stages: the constructor splits the old text into its first character and the
 * rest, dropOld deletes that rest, insert puts each new slice at at_ and advances it, and the
 * destructor removes the kept character and settles the caret. Between calls the kept character
 * starts at at_ and the old bytes still to drop at at_ + first_.
 */
#include "document/editor/rangewriter.h"

#include "document/editor/editorview.h"

namespace document {

using Sci = QsciScintillaBase;

RangeWriter::RangeWriter(EditorView &view, qint64 from, qint64 to, long virtualSpace, Caret caret)
    : view_(&view), step_(view), caret_(caret), at_(from), first_(0), oldLeft_(0), virtualSpace_(virtualSpace)
{
    // Character length in bytes, not 1: for "éab" at 10 to 14 the next position is 12, so first_
    // is 2 and oldLeft_ is 2. An empty range leaves both at 0.
    if (to > from)
        first_ = view.SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(from)) - from;
    oldLeft_ = to - from - first_;
    caretLine_ = view.caretLineIndex();
    caretColumn_ = view.caretColumnIndex();
    firstVisible_ = view.SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    // An empty selection at the start: the control then keeps no range to
    // move along with every slice.
    view.SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(from));
    view.beginOneChange(from);
}

void RangeWriter::expect(qint64 newBytes)
{
    if (!view_ || newBytes <= first_ + oldLeft_)
        return;
    // The old text's first character stands until the end, and the control
    // grows its buffer unless the room left exceeds what comes in.
    const qint64 length = view_->SendScintilla(Sci::SCI_GETLENGTH);
    // With length 100, oldLeft_ 39 and 50 new bytes this asks for 112: the kept character is still
    // counted in the length.
    view_->SendScintilla(Sci::SCI_ALLOCATE,
                         static_cast<unsigned long>(length - oldLeft_ + virtualSpace_ + newBytes + 1));
}

RangeWriter::~RangeWriter()
{
    if (!view_)
        return;
    while (oldLeft_ > 0)
        dropOld(oldLeft_);
    insert(QByteArrayView()); // the virtual space, with no text after it
    if (first_ > 0)
        view_->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at_), long(first_));
    if (caret_ == Caret::Kept) {
        view_->placeCaret(caretLine_, caretColumn_);
        view_->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, firstVisible_);
    } else {
        view_->SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(at_));
        view_->SendScintilla(Sci::SCI_CHOOSECARETX);
        view_->SendScintilla(Sci::SCI_SCROLLCARET);
    }
    view_->endOneChange();
}

void RangeWriter::dropOld(qint64 most)
{
    if (!view_ || oldLeft_ == 0)
        return;
    const qint64 start = at_ + first_;
    qint64 bytes = qMin(most, oldLeft_);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut at 4 inside a three-byte
    // character starting at 3 moves on to 6.
    while (bytes < oldLeft_
           && (view_->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(start + bytes)) & 0xC0) == 0x80)
        ++bytes;
    view_->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start), long(bytes));
    oldLeft_ -= bytes;
}

void RangeWriter::write(QByteArrayView utf8)
{
    while (oldLeft_ > 0)
        dropOld(oldLeft_);
    if (!utf8.isEmpty())
        insert(utf8);
}

void RangeWriter::insert(QByteArrayView utf8)
{
    if (!view_)
        return;
    if (virtualSpace_ > 0) {
        const QByteArray spaces(virtualSpace_, ' ');
        // Zeroed before the nested call, which would otherwise pad again without end.
        virtualSpace_ = 0;
        insert(spaces);
    }
    if (utf8.isEmpty())
        return;
    view_->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(at_), long(at_));
    view_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    at_ += utf8.size();
}

} // namespace document
