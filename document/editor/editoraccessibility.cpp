/*
 * Tells accessibility clients what happens in the editor control, and converts between its byte
 * positions and offsets in code points. The control's modification notices reach textModified(),
 * which tells a removal at once and keeps an insertion until its text can be read. Its paint
 * notices reach updated(), which compares caret and selection with what was last told. Between
 * oneChangeBegins() and oneChangeEnded() changes are only counted, then told as one removal and
 * one insertion. Without an active client no events go out.
 */
#include "document/editor/editoraccessibility.h"

#include "document/editor/atspitextchange.h"
#include "document/editor/editorview.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QList>
#include <algorithm>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// A client is told at most this much of one change (a whole file opened,
// say); it reads the rest through the text interface when it wants it.
constexpr long kMaxAnnounced = 1 << 20;

constexpr unsigned long kUtf32 = Sci::SC_LINECHARACTERINDEX_UTF32;

// Whether a client is active, as the bridge last said, and the editors to
// tell when that changes. Made once and kept for the run: the observer list
// it is entered in may be gone before static objects are destroyed.
class Clients : public QAccessible::ActivationObserver {
public:
    static Clients &instance()
    {
        static Clients *clients = new Clients;
        return *clients;
    }
    bool active() const { return active_; }
    void add(EditorAccessibility *editor) { editors_.append(editor); }
    void remove(EditorAccessibility *editor) { editors_.removeOne(editor); }

private:
    // The present state is read here because the observer is told only of later changes.
    Clients() : active_(QAccessible::isActive()) { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override
    {
        active_ = active;
        for (EditorAccessibility *editor : std::as_const(editors_))
            editor->clientActiveChanged(active);
    }

    bool active_;
    QList<EditorAccessibility *> editors_;
};

} // namespace

EditorAccessibility::EditorAccessibility(EditorView *control) : QObject(control), control_(control)
{
    Clients::instance().add(this);
    // An editor made while a client is already active gets no activation notice, so it takes the
    // index itself.
    if (Clients::instance().active())
        hold(true);
    connect(control, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                textModified(position, type, length);
            });
    // After every repaint: the caret may have been placed without the
    // control noting a change for its own update notice.
    connect(control, &QsciScintillaBase::SCN_PAINTED, this, &EditorAccessibility::updated);
}

EditorAccessibility::~EditorAccessibility()
{
    // The list of clients outlives every editor, so a destroyed one must not stay in it.
    Clients::instance().remove(this);
}

EditorAccessibility *EditorAccessibility::of(const QObject *control)
{
    return control ? control->findChild<EditorAccessibility *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// No real offset is -1, so the next updated() tells a new client the caret even if it has not
// moved, and the selection if it is not empty. An insertion still waiting is dropped.
void EditorAccessibility::clientActiveChanged(bool active)
{
    hold(active);
    caretOffset_ = selectionStart_ = selectionEnd_ = -1;
    insertAt_ = -1;
}

void EditorAccessibility::hold(bool on)
{
    // The control counts how often the index is allocated and released, so each state may be sent
    // only once in a row.
    if (on == holding_)
        return;
    holding_ = on;
    control_->SendScintilla(on ? Sci::SCI_ALLOCATELINECHARACTERINDEX : Sci::SCI_RELEASELINECHARACTERINDEX, kUtf32);
}

// Adds the characters from the line's start to the index's offset of that line. In "añ\nbc" the c
// is at byte 5: its line starts at byte 4 and offset 3, one character precedes it there, so the
// offset is 4. On the first line the plain count does, and no index is built.
long EditorAccessibility::offsetAt(long position)
{
    const long line = control_->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long lineStart = control_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    if (line == 0)
        return control_->SendScintilla(Sci::SCI_COUNTCHARACTERS, 0UL, position);
    hold(true);
    return control_->SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf32)
           + control_->SendScintilla(Sci::SCI_COUNTCHARACTERS, lineStart, position);
}

long EditorAccessibility::positionAt(long offset)
{
    // A walk past the end of the text would not stop at the end but give position 0, so the offset
    // is bounded first.
    offset = qBound(0L, offset, characterCount());
    // Without an index, an offset on the first line, its end included, is found by walking from
    // the start, which spares building one.
    if (!holding_) {
        const long firstLine = control_->SendScintilla(Sci::SCI_COUNTCHARACTERS, 0UL,
                                                       control_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, 0UL));
        if (offset <= firstLine)
            return control_->SendScintilla(Sci::SCI_POSITIONRELATIVE, 0UL, offset);
    }
    hold(true);
    const long line = control_->SendScintilla(Sci::SCI_LINEFROMINDEXPOSITION, offset, kUtf32);
    const long lineStart = control_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    // The reverse of offsetAt(): in "añ\nbc" offset 4 falls on the line starting at offset 3,
    // which leaves one character to walk from byte 4, to byte 5.
    const long within = offset - control_->SendScintilla(Sci::SCI_INDEXPOSITIONFROMLINE, line, kUtf32);
    return control_->SendScintilla(Sci::SCI_POSITIONRELATIVE, lineStart, within);
}

long EditorAccessibility::characterCount()
{
    // The editor keeps its count without line breaks, one to a line end.
    return long(control_->characterCount()) + control_->SendScintilla(Sci::SCI_GETLINECOUNT) - 1;
}

void EditorAccessibility::oneChangeBegins(long position, bool load)
{
    if (!Clients::instance().active())
        return;
    // The waiting insertion must be read before the coming change moves or removes its text.
    announcePendingInsert();
    oneChange_ = OneChange{};
    oneChange_->loading = load;
    // Taken before the index is dropped, since offsetAt() would build it again beyond the first
    // line.
    oneChange_->offset = offsetAt(position);
    // Not kept up while the text changes: built again when it is needed.
    hold(false);
}

void EditorAccessibility::oneChangeEnded(std::optional<long> inserted)
{
    if (!oneChange_)
        return;
    // No further notice follows the last insertion, so it is counted here.
    settleOneChangeInsert();
    const OneChange change = *oneChange_;
    oneChange_.reset();
    if (!Clients::instance().active())
        return;
    // The removal goes first, both at the same offset: 10 characters rewritten as 12 are told as
    // 10 gone, then 12 come.
    if (change.removed > 0)
        atspitextchange::announce(control_, atspitextchange::Kind::Removed, change.offset, change.removed);
    const long in = inserted.value_or(change.inserted);
    if (in > 0)
        atspitextchange::announce(control_, atspitextchange::Kind::Inserted, change.offset, in);
    // Remembered as told, so that the next updated() does not repeat the caret. The selection is
    // taken as empty, so one that holds text is still told then.
    caretOffset_ = offsetAt(control_->SendScintilla(Sci::SCI_GETCURRENTPOS));
    selectionStart_ = selectionEnd_ = caretOffset_;
    QAccessibleTextCursorEvent caret(control_, int(caretOffset_));
    QAccessible::updateAccessibility(&caret);
}

long EditorAccessibility::codePoints(long from, long to) const
{
    if (to <= from)
        return 0;
    const auto *bytes = reinterpret_cast<const unsigned char *>(
        control_->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    // Counts the bytes that begin a character, skipping UTF-8 continuation bytes (10xxxxxx): é is
    // C3 A9 and counts once, for C3.
    return long(std::count_if(bytes, bytes + (to - from), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

// The notice of an insertion comes before its bytes are in the text, so they are counted at the
// next notice or at the end, while they still stand at insertAt. Setting that to -1 keeps them
// from being counted twice.
void EditorAccessibility::settleOneChangeInsert()
{
    if (oneChange_ && oneChange_->insertAt >= 0) {
        oneChange_->inserted += codePoints(oneChange_->insertAt, oneChange_->insertAt + oneChange_->insertLength);
        oneChange_->insertAt = -1;
    }
}

QString EditorAccessibility::text(long from, long to) const
{
    if (to <= from)
        return QString();
    // Only a range across the gap moves it, not the whole text.
    const auto *bytes = reinterpret_cast<const char *>(
        control_->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    return QString::fromUtf8(bytes, to - from);
}

QString EditorAccessibility::announced(long from, long to)
{
    if (to - from > kMaxAnnounced) {
        to = from + kMaxAnnounced;
        // If a three-byte character starts one byte before the limit, the byte at the limit is a
        // continuation, and the end moves back by one to leave the whole character out.
        while (to > from && (control_->SendScintilla(Sci::SCI_GETCHARAT, to) & 0xC0) == 0x80)
            --to; // not inside a character
    }
    return text(from, to);
}

void EditorAccessibility::textModified(long position, int type, long length)
{
    if (!Clients::instance().active())
        return;
    if (oneChange_) {
        // Counted, to be told at the end; a load knows its length itself.
        settleOneChangeInsert();
        if (type & Sci::SC_MOD_BEFOREDELETE)
            oneChange_->removed += codePoints(position, position + length);
        else if ((type & Sci::SC_MOD_BEFOREINSERT) && !oneChange_->loading)
            oneChange_->insertAt = position, oneChange_->insertLength = length;
        return;
    }
    // Keeps the events in the order of the changes, and reads the earlier insertion before this
    // change can shift it.
    announcePendingInsert();
    if (type & Sci::SC_MOD_BEFOREINSERT) {
        insertAt_ = position;
        insertLength_ = length;
        // Text put in at a position does not alter the offset of that position, so it can be taken
        // beforehand.
        insertOffset_ = offsetAt(position);
        // Runs once control is back in the event loop, with the text in place. If another change
        // or a paint has told the insertion by then, this call finds nothing to do.
        QMetaObject::invokeMethod(this, &EditorAccessibility::announcePendingInsert, Qt::QueuedConnection);
    } else if (type & Sci::SC_MOD_BEFOREDELETE) {
        // Told before the deletion happens, as the removed text can be read only now.
        QAccessibleTextRemoveEvent event(control_, int(offsetAt(position)), announced(position, position + length));
        QAccessible::updateAccessibility(&event);
    }
}

void EditorAccessibility::announcePendingInsert()
{
    if (insertAt_ < 0)
        return;
    const long at = insertAt_;
    // Cleared before the event goes out, so a call made while it is handled cannot tell the same
    // insertion again.
    insertAt_ = -1;
    QAccessibleTextInsertEvent event(control_, int(insertOffset_), announced(at, at + insertLength_));
    QAccessible::updateAccessibility(&event);
}

void EditorAccessibility::updated()
{
    if (!Clients::instance().active())
        return;
    // The client hears of new text before it hears of a caret standing behind it.
    announcePendingInsert();
    const long caret = offsetAt(control_->SendScintilla(Sci::SCI_GETCURRENTPOS));
    if (caret != caretOffset_) {
        caretOffset_ = caret;
        QAccessibleTextCursorEvent event(control_, int(caret));
        QAccessible::updateAccessibility(&event);
    }
    const long start = offsetAt(control_->SendScintilla(Sci::SCI_GETSELECTIONSTART));
    const long end = offsetAt(control_->SendScintilla(Sci::SCI_GETSELECTIONEND));
    if (start != selectionStart_ || end != selectionEnd_) {
        const bool was = selectionStart_ != selectionEnd_;
        selectionStart_ = start;
        selectionEnd_ = end;
        // A selection 3..7 that collapses to 7..7 is told, so the client knows it is gone. A bare
        // caret going from 7 to 8 is not, as the caret event has said so.
        if (was || start != end) {
            QAccessibleTextSelectionEvent event(control_, int(start), int(end));
            QAccessible::updateAccessibility(&event);
        }
    }
}

} // namespace document
