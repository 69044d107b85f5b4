#include "document/editor/editorview.h"

#include "document/editor/backgroundstyling.h"
#include "document/editor/editoraccessibility.h"
#include "document/editor/editorkeys.h"
#include "document/editor/editormimedata.h"
#include "document/editor/editortext.h"
#include "document/editor/editstep.h"
#include "document/editor/fontfallback.h"
#include "document/editor/primaryselection.h"
#include "document/editor/problemmarks.h"
#include "document/editor/quietselection.h"
#include "document/editor/tagpairmarks.h"
#include "document/editor/tagtyping.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cstring>

namespace document {

using Sci = QsciScintillaBase;

EditorView::EditorView(QWidget *parent)
    : QsciScintilla(parent), gutterFont_(installedFont(QStringLiteral("Terminal"), 8, QFont::Monospace))
{
    setUtf8(true);
    setEolMode(EolUnix);
    setTabWidth(8);
    setIndentationWidth(2);        // block indent and unindent
    setIndentationsUseTabs(false); // tabs typed become spaces
    setAutoIndent(true);
    setEdgeMode(EdgeNone);
    setExtraDescent(1);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION | SCVS_USERACCESSIBLE);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);

    // Margin 0 is only a coloured strip; paintEvent writes the numbers, so
    // they can start at 0. It is as wide as the largest number, at least three digits.
    setMarginType(0, SymbolMarginColor);
    setMarginBackgroundColor(0, palette().color(QPalette::Button));
    fitGutter();
    setMarginSensitivity(0, false);
    for (int margin = 1; margin < 5; ++margin)
        setMarginWidth(margin, 0);

    for (int bookmark = 0; bookmark < 10; ++bookmark)
        markerDefine(Invisible, bookmark);

    // Only the notices sent before a change: the notices of the change itself
    // make the control work out a character offset from the start of the
    // document each time, which costs a second per key in a 100 MB document.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                textModified(position, type, length);
            });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, [this](int ch) {
        if (ch == '\n')
            lineBreakTyped_ = true;
    });

    installKeyMap(*this);
    styling_ = new BackgroundStyling(this);
    primary_ = new PrimarySelection(this);
    quiet_ = std::make_unique<QuietSelection>(*this, *primary_);
    accessibility_ = new EditorAccessibility(this);
    tagTyping_ = new TagTyping(*this);
    tagPairMarks_ = new TagPairMarks(*this);
    problemMarks_ = new ProblemMarks(*this);
}

EditorView::~EditorView() = default;

void EditorView::beginOperation()
{
    ++operations_;
}

void EditorView::endOperation()
{
    if (--operations_ > 0)
        return;
    flushChange();
}

void EditorView::setModifiedFlag(bool modified)
{
    // A change still to be reported is reported first, so it cannot undo this.
    if (operations_ == 0)
        flushChange();
    modified_ = modified;
}

void EditorView::flushChange()
{
    settleInsert();
    if (!changePending_)
        return;
    changePending_ = false;
    // The control keeps every undo step, so the flag is whether it holds one.
    modified_ = isUndoAvailable() || restoredUnsaved_;
    emit changed();
}

EditorView::RangeCount EditorView::countRange(long from, long to) const
{
    RangeCount count;
    if (to <= from)
        return count;
    // The control holds UTF-8: a code point starts at every byte that is not a
    // continuation byte. Counting bytes is many times faster than the
    // control's own character count, which steps from character to character.
    const auto *bytes = reinterpret_cast<const unsigned char *>(
        SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(from), to - from));
    for (long i = 0, n = to - from; i < n; ++i) {
        count.codePoints += (bytes[i] & 0xC0) != 0x80;
        count.lineBreaks += bytes[i] == '\n';
    }
    return count;
}

qint64 EditorView::codePoints(long from, long to) const
{
    return countRange(from, to).codePoints;
}

void EditorView::settleInsert()
{
    if (insertAt_ < 0)
        return;
    const RangeCount inserted = countRange(insertAt_, insertAt_ + insertLength_);
    characters_ += inserted.codePoints - inserted.lineBreaks;
    insertAt_ = -1;
}

qint64 EditorView::characterCount()
{
    settleInsert();
    return characters_;
}

void EditorView::textModified(int position, int type, int length)
{
    emit textChanging();
    if (loading_)
        return;
    // An insert is counted once its text stands in the document: at the next
    // notice or at the end of the operation, whichever comes first.
    settleInsert();
    if (type & SC_MOD_BEFOREINSERT) {
        insertAt_ = position;
        insertLength_ = length;
    } else if (type & SC_MOD_BEFOREDELETE) {
        const RangeCount going = countRange(position, position + length);
        characters_ -= going.codePoints - going.lineBreaks;
    } else {
        return;
    }
    if (appending_)
        return;
    oneEmptyLine_ = false;
    changePending_ = true;
    // A change outside any operation is reported once it has happened.
    if (operations_ == 0)
        QMetaObject::invokeMethod(this, &EditorView::flushChange, Qt::QueuedConnection);
}

int EditorView::caretLineIndex() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
}

long EditorView::caretVirtualSpace() const
{
    return SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, SendScintilla(SCI_GETMAINSELECTION));
}

int EditorView::caretColumnIndex() const
{
    const long pos = SendScintilla(SCI_GETCURRENTPOS);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, pos));
    return int(codePoints(start, pos) + caretVirtualSpace());
}

void EditorView::placeCaret(int line, int column, bool extend)
{
    const int lines = int(SendScintilla(SCI_GETLINECOUNT));
    line = qBound(0, line, lines - 1);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long chars = codePoints(start, end);
    column = qBound(0, column, int(qMax<long>(chars, kMaxColumn - 1)));
    long pos = end, virt = 0;
    if (column <= chars)
        pos = SendScintilla(SCI_POSITIONRELATIVE, start, long(column));
    else
        virt = column - chars;
    const bool plain = SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_STREAM;
    if (extend && plain) {
        // Moving the caret alone does not make the control copy the whole
        // selection for the X selection; it is claimed below.
        SendScintilla(SCI_SETSELECTIONNCARET, SendScintilla(SCI_GETMAINSELECTION), pos);
    } else if (extend) {
        SendScintilla(SCI_SETCURRENTPOS, pos);
    } else {
        // An empty selection also ends a rectangle, which a plain one would keep.
        SendScintilla(SCI_SETEMPTYSELECTION, pos);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virt);
    }
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, SendScintilla(SCI_GETMAINSELECTION), virt);
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_SCROLLCARET);
    if (extend && plain)
        primary_->claim();
}

void EditorView::clampVirtualSpace()
{
    const long virt = caretVirtualSpace();
    if (virt == 0)
        return;
    const int column = caretColumnIndex();
    if (column < kMaxColumn)
        return;
    const unsigned long main = SendScintilla(SCI_GETMAINSELECTION);
    const long allowed = qMax(0L, virt - (column - (kMaxColumn - 1)));
    const bool empty = SendScintilla(SCI_GETSELECTIONEMPTY);
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, main, allowed);
    if (empty)
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, main, allowed);
}

QString EditorView::selectedTextCrLf() const
{
    // Rows lying wholly beyond their lines' ends select nothing either.
    if (!hasSelectedCharacters())
        return QString();
    return editortext::crLfText(selectedBytes());
}

bool EditorView::hasSelectedCharacters() const
{
    const unsigned long count = SendScintilla(SCI_GETSELECTIONS);
    for (unsigned long i = 0; i < count; ++i)
        if (SendScintilla(SCI_GETSELECTIONNSTART, i) != SendScintilla(SCI_GETSELECTIONNEND, i))
            return true;
    return false;
}

QByteArray EditorView::selectedBytes() const
{
    if (!hasSelectedCharacters())
        return QByteArray();
    if (selectionmodes::isColumnSelection(*this))
        return selectionmodes::columnText(*this);
    return copyOfRange(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

QByteArray EditorView::copyOfRange(long from, long to) const
{
    // Each side of the gap on its own: a range that straddles the gap would
    // move it, which in a large text costs as much as the copy.
    const long gap = SendScintilla(SCI_GETGAPPOSITION);
    QByteArray copy(to - from, Qt::Uninitialized);
    const auto part = [&](long start, long end) {
        if (end > start)
            std::memcpy(copy.data() + (start - from),
                        reinterpret_cast<const char *>(
                            SendScintilla(SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start)),
                        end - start);
    };
    part(from, qBound(from, gap, to));
    part(qBound(from, gap, to), to);
    return copy;
}

void EditorView::pasteClipboard()
{
    // A text copied here comes back in the editor's own bytes.
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (const auto *own = qobject_cast<const EditorMimeData *>(mime)) {
        const QByteArray bytes = own->editorBytes();
        if (!bytes.isEmpty())
            replaceSelectionUtf8(bytes);
        return;
    }
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        replaceSelectionUtf8(editortext::editorBytes(text));
}

void EditorView::replaceSelectionUtf8(const QByteArray &utf8)
{
    if (selectionmodes::isColumnSelection(*this)) {
        selectionmodes::replaceColumn(*this, utf8);
        return;
    }
    // Virtual space in front of the selection becomes real spaces; the
    // control's own replace would drop it.
    const unsigned long main = SendScintilla(SCI_GETMAINSELECTION);
    const long caret = SendScintilla(SCI_GETCURRENTPOS), anchor = SendScintilla(SCI_GETANCHOR);
    const long caretVirt = SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, main);
    const long anchorVirt = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, main);
    long virt = caret < anchor ? caretVirt : anchor < caret ? anchorVirt : qMin(caretVirt, anchorVirt);
    QByteArray bytes = QByteArray(virt, ' ') + utf8;

    EditStep step(*this);
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_REPLACESEL, 0UL, "");
    SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETCURRENTPOS));
    if (!bytes.isEmpty())
        SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_SCROLLCARET);
}

void EditorView::selectAll(bool select)
{
    if (!select || SendScintilla(SCI_GETSELECTIONMODE) != SC_SEL_STREAM) {
        QsciScintilla::selectAll(select);
        return;
    }
    const long length = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(length), 0L);
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_SCROLLCARET);
    primary_->claim();
}

QMimeData *EditorView::toMimeData(const QByteArray &text, bool rectangular) const
{
    return primary_->controlsClaim(text, rectangular);
}

void EditorView::appendUnrecorded(const QByteArray &utf8)
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long virt = caretVirtualSpace();
    appending_ = true;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    settleInsert();
    appending_ = false;
    SendScintilla(SCI_SETEMPTYSELECTION, caret);
    SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virt);
    SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virt);
}

void EditorView::loadText(const QByteArray &utf8, qint64 characters)
{
    beginLoad();
    appendLoaded(utf8.constData(), utf8.size());
    endLoad(characters);
}

void EditorView::beginLoad(qsizetype sizeHint)
{
    accessibility_->oneChangeBegins(0, true);
    loading_ = true;
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_CLEARALL);
    if (sizeHint > 0)
        SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(sizeHint + 1));
}

void EditorView::appendLoaded(const char *utf8, qsizetype size)
{
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(size), utf8);
}

void EditorView::endLoad(qint64 characters)
{
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    loading_ = false;
    SendScintilla(SCI_GOTOPOS, 0L);
    characters_ = characters;
    insertAt_ = -1;
    changePending_ = false;
    modified_ = false;
    restoredUnsaved_ = false;
    oneEmptyLine_ = false;
    accessibility_->oneChangeEnded(long(characters) + SendScintilla(SCI_GETLINECOUNT) - 1);
}

bool EditorView::event(QEvent *e)
{
    QPointer<EditorView> alive(this);
    EditStep step(*this, EditStep::Undo::AsTheControlRecords);
    const bool handled = QsciScintilla::event(e);
    if (alive)
        clampVirtualSpace(); // keys and clicks may carry the caret too far
    return handled;
}

bool EditorView::viewportEvent(QEvent *e)
{
    QPointer<EditorView> alive(this);
    EditStep step(*this, EditStep::Undo::AsTheControlRecords);
    bool handled = false;
    const bool mouse = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease
                       || e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonDblClick;
    const auto pass = [this](QEvent *event) { return QsciScintilla::viewportEvent(event); };
    if (!mouse || !quiet_->mouse(static_cast<QMouseEvent *>(e), pass, handled))
        handled = QsciScintilla::viewportEvent(e);
    if (alive)
        clampVirtualSpace();
    return handled;
}

void EditorView::keyPressEvent(QKeyEvent *e)
{
    // An open list of names takes its keys first (Esc closes it, not the window).
    if (tagTyping_->keyPress(*e))
        return;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        // The window may close on Esc; the key goes on only if we survive.
        QPointer<EditorView> alive(this);
        emit escapePressed();
        if (!alive)
            return;
    }
    if (mods == Qt::ShiftModifier && selectionmodes::extendByKey(*this, selectionMode_, key))
        return;
    if (key == Qt::Key_Tab && mods == Qt::NoModifier && !tagTyping_->listShown() && smartTab(*this))
        return;
    if (key == Qt::Key_Backspace && (mods == Qt::NoModifier || mods == Qt::ShiftModifier) && smartBackspace(*this))
        return;
    const bool lineBreak =
        ((key == Qt::Key_Return || key == Qt::Key_Enter) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier))
        || (key == Qt::Key_M && mods == Qt::ControlModifier);
    if (lineBreak) {
        typeLineBreak(e);
    } else if ((mods & Qt::ShiftModifier) && quiet_->key(e)) {
        return;
    } else if (mods & (Qt::ControlModifier | Qt::AltModifier)) {
        // A combination with Ctrl or Alt runs its binding or nothing; some
        // platforms give it a printable text the control would type.
        QKeyEvent bare(e->type(), key, e->modifiers(), QString(), e->isAutoRepeat(), e->count());
        QsciScintilla::keyPressEvent(&bare);
        e->setAccepted(bare.isAccepted());
    } else {
        QsciScintilla::keyPressEvent(e);
    }
}

void EditorView::typeLineBreak(QKeyEvent *e)
{
    // The line the caret leaves loses its trailing blanks, in the same undo
    // step as the break.
    EditStep step(*this);
    lineBreakTyped_ = false;
    QsciScintilla::keyPressEvent(e);
    if (lineBreakTyped_ && caretLineIndex() > 0)
        trimTrailingBlanks(caretLineIndex() - 1);
}

void EditorView::trimTrailingBlanks(int line)
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    long from = end;
    while (from > start) {
        const int ch = int(SendScintilla(SCI_GETCHARAT, from - 1));
        if (ch != ' ' && ch != '\t')
            break;
        --from;
    }
    if (from < end)
        SendScintilla(SCI_DELETERANGE, from, end - from);
}

void EditorView::mouseReleaseEvent(QMouseEvent *e)
{
    QsciScintilla::mouseReleaseEvent(e);
    emit mouseReleased();
}

void EditorView::contextMenuEvent(QContextMenuEvent *e)
{
    // Only the tag menu, and no menu at all while it is empty.
    if (contextMenu_ && !contextMenu_->isEmpty())
        contextMenu_->popup(e->globalPos());
    e->accept();
}

void EditorView::ensureStyled(long position)
{
    styling_->ensureStyled(position);
}

void EditorView::beginOneChange(long position)
{
    accessibility_->oneChangeBegins(position);
}

void EditorView::endOneChange()
{
    accessibility_->oneChangeEnded();
}

void EditorView::holdStyling(bool held)
{
    styling_->hold(held);
}

void EditorView::recolor(int start, int)
{
    // Restyled as it is shown (backgroundstyling.h), not all at once.
    if (start < SendScintilla(SCI_GETENDSTYLED))
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start));
    viewport()->update();
}

void EditorView::moveToMatchingBrace()
{
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    ensureStyled(SendScintilla(SCI_POSITIONAFTER, caret));
    long brace = -1, other = -1;
    findMatchingBrace(brace, other, SloppyBraceMatch);
    // Unstyled text counts as matching any style, so a match found there, or
    // none, holds only once the text up to it (or to the end) is styled.
    const long length = SendScintilla(SCI_GETLENGTH);
    while (brace >= 0 && SendScintilla(SCI_GETENDSTYLED) < length
           && (other < 0 || other >= SendScintilla(SCI_GETENDSTYLED))) {
        ensureStyled(other < 0 ? length : long(SendScintilla(SCI_POSITIONAFTER, other)));
        findMatchingBrace(brace, other, SloppyBraceMatch);
    }
    QsciScintilla::moveToMatchingBrace();
}

void EditorView::fitGutter()
{
    const long largest = qMax(0L, SendScintilla(SCI_GETLINECOUNT) - 1);
    const int digits = qMax(3, int(QString::number(largest).size()));
    if (digits == gutterDigits_)
        return;
    gutterDigits_ = digits;
    gutterWidth_ = QFontMetrics(gutterFont_).horizontalAdvance(QString(digits, QLatin1Char('0'))) + 2;
    setMarginWidth(0, gutterWidth_);
}

void EditorView::paintEvent(QPaintEvent *e)
{
    // The line count only matters once it is drawn; set before the control
    // lays out this paint.
    fitGutter();
    styling_->beforePaint();
    QsciScintilla::paintEvent(e);
    styling_->afterPaint();
    const int height = viewport()->height();
    if (!e->rect().intersects(QRect(0, 0, gutterWidth_, height)))
        return;
    QPainter painter(viewport());
    painter.setFont(gutterFont_);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setClipRect(0, 0, gutterWidth_, height);
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long shown = SendScintilla(SCI_LINESONSCREEN) + 1;
    const long lines = SendScintilla(SCI_GETLINECOUNT);
    long previous = -1;
    for (long visible = first; visible <= first + shown; ++visible) {
        const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, visible);
        if (line >= lines || line == previous)
            continue; // wrapped continuation lines carry no number
        previous = line;
        const long y = SendScintilla(SCI_POINTYFROMPOSITION, 0UL, SendScintilla(SCI_POSITIONFROMLINE, line));
        painter.drawText(QRect(1, int(y), gutterWidth_ - 2, int(SendScintilla(SCI_TEXTHEIGHT, line))),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
}

} // namespace document
