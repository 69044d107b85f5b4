#include "document/editor/tagtyping.h"

#include "document/editor/editorview.h"
#include "document/editor/editstep.h"
#include "document/tags/completionlists.h"
#include "document/tags/tagclosing.h"
#include "document/tags/tagmatch.h"

#include <QKeyEvent>

namespace document {

using Sci = QsciScintillaBase;
using namespace tags;

namespace {

// Enough of the text after the caret to see an end tag that follows already.
constexpr long kAfterCaret = 256;
// The list shows this many names at a time.
constexpr long kListRows = 10;

// The text around the caret as the rules read it: back as far as they look,
// and a little beyond the caret.
TextSpan spanAround(const EditorView &view, long caret)
{
    const long from = qMax(0L, caret - long(kTagLookback));
    const long to = qMin(long(view.SendScintilla(Sci::SCI_GETLENGTH)), caret + kAfterCaret);
    const auto *bytes = reinterpret_cast<const char *>(
        view.SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return TextSpan(bytes, from, to);
}

} // namespace

TagTyping::TagTyping(EditorView &view) : QObject(&view), view_(view)
{
    connect(&view_, &Sci::SCN_CHARADDED, this, &TagTyping::characterAdded);
    connect(&view_, &Sci::SCN_AUTOCCHARDELETED, this, [this] {
        moved_ = false;
        offerNames();
    });
}

void TagTyping::setSuggesting(bool on)
{
    suggesting_ = on;
    if (!on && listShown())
        view_.SendScintilla(Sci::SCI_AUTOCCANCEL);
}

void TagTyping::setClosing(bool on)
{
    closing_ = on;
}

bool TagTyping::listShown() const
{
    return view_.SendScintilla(Sci::SCI_AUTOCACTIVE);
}

bool TagTyping::keyPress(QKeyEvent &event)
{
    if (!listShown())
        return false;
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    const bool lineBreak =
        ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
        || (key == Qt::Key_M && mods == Qt::ControlModifier);
    if (lineBreak) {
        // The line breaks unless an arrow key chose an entry.
        if (!moved_)
            view_.SendScintilla(Sci::SCI_AUTOCCANCEL);
        return false;
    }
    if (mods != Qt::NoModifier)
        return false;
    if (key == Qt::Key_Escape) {
        view_.SendScintilla(Sci::SCI_AUTOCCANCEL);
        event.accept();
        return true;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        moved_ = true;
    return false;
}

void TagTyping::characterAdded(int character)
{
    if (view_.SendScintilla(Sci::SCI_GETSELECTIONS) > 1)
        return; // several carets type alike; the rules are for one
    const long caret = view_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    if (closing_ && (character == '>' || character == '/')) {
        const Closing closing = closingAfter(spanAround(view_, caret), caret, char(character));
        if (!closing.text.isEmpty()) {
            putInEndTag(caret, closing.text, closing.caretAfter);
            if (closing.caretAfter)
                return; // the end tag is complete: nothing left to choose
        }
    }
    if (!suggesting_)
        return;
    const bool starts = character == '<' || character == '/' || character == ' ' || character == '\t';
    if (starts || (listShown() && character < 0x80 && isNameCharacter(char(character)))) {
        moved_ = false;
        offerNames();
    }
}

void TagTyping::putInEndTag(long caret, const QByteArray &text, bool caretAfter)
{
    if (listShown())
        view_.SendScintilla(Sci::SCI_AUTOCCANCEL);
    EditStep step(view_);
    view_.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(caret), text.constData());
    view_.SendScintilla(Sci::SCI_SETEMPTYSELECTION, caretAfter ? caret + long(text.size()) : caret);
    view_.SendScintilla(Sci::SCI_CHOOSECARETX);
}

void TagTyping::offerNames()
{
    const long caret = view_.SendScintilla(Sci::SCI_GETCURRENTPOS);
    const Completion completion = completionAt(spanAround(view_, caret), caret);
    if (completion.entries.isEmpty()) {
        if (listShown())
            view_.SendScintilla(Sci::SCI_AUTOCCANCEL);
        return;
    }
    // Set each time: a new highlighter sets the case rule to its own.
    view_.SendScintilla(Sci::SCI_AUTOCSETIGNORECASE, 1L);
    view_.SendScintilla(Sci::SCI_AUTOCSETCASEINSENSITIVEBEHAVIOUR, long(Sci::SC_CASEINSENSITIVEBEHAVIOUR_IGNORECASE));
    view_.SendScintilla(Sci::SCI_AUTOCSETMAXHEIGHT, kListRows);
    view_.SendScintilla(Sci::SCI_AUTOCSETSEPARATOR, long(' '));
    view_.SendScintilla(Sci::SCI_AUTOCSETORDER, long(Sci::SC_ORDER_CUSTOM));
    view_.SendScintilla(Sci::SCI_AUTOCSHOW, static_cast<unsigned long>(completion.typed),
                        completion.entries.join(' ').constData());
}

} // namespace document
