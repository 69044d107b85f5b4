/*
 * Answers the questions and commands of accessibility clients about the editor through Qt's text
 * interfaces. Clients speak in code point offsets; each call turns them into byte positions
 * through EditorAccessibility, asks the control, and turns the results back. Reading by character,
 * word or line rests on pieceAt(), and the three editing calls all go through replaceRange(). The
 * factory has to be installed before an editor's interface is first asked for, as Qt keeps the
 * interface it has made for an object.
 */
#include "document/editor/editoraccessible.h"

#include "document/editor/editoraccessibility.h"
#include "document/editor/editortext.h"
#include "document/editor/editorview.h"
#include "document/editor/editstep.h"

namespace document {

using Sci = QsciScintillaBase;

namespace {

QAccessibleInterface *editorFactory(const QString &className, QObject *object)
{
    // Asked for the most derived class first, so this answers before the
    // control's own factory, which counts offsets from the start of the text.
    if (className == QLatin1String(EditorView::staticMetaObject.className()) && object && object->isWidgetType())
        return new EditorAccessible(static_cast<QWidget *>(object));
    // Null leaves the object to the other factories.
    return nullptr;
}

// The control holds red in the lowest byte: 0x0080FF gives rgb(255,128,0).
QString rgb(long bgr)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(bgr & 0xff).arg((bgr >> 8) & 0xff).arg((bgr >> 16) & 0xff);
}

} // namespace

void installEditorAccessibility()
{
    QAccessible::installFactory(editorFactory); // ignores a second install
}

EditorAccessible::EditorAccessible(QWidget *control) : QAccessibleWidget(control, QAccessible::EditableText) {}

// The caller turns the untyped pointer straight back into the interface it asked for, so each cast
// must yield the address of exactly that base.
void *EditorAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State EditorAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    if (control()->SendScintilla(Sci::SCI_GETREADONLY))
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QsciScintillaBase *EditorAccessible::control() const
{
    // The cast holds because the factory makes this object only for an EditorView.
    return static_cast<QsciScintillaBase *>(widget());
}

EditorAccessibility &EditorAccessible::offsets() const
{
    // Requires that the control has its EditorAccessibility child; the result of of() is not
    // checked for null.
    return *EditorAccessibility::of(widget());
}

// --- selections -----------------------------------------------------------------

namespace {

// The control's selections that hold text, by their index there.
QList<int> textSelections(QsciScintillaBase *control)
{
    // The control counts a bare caret as a selection too, with equal ends, and such ones are left
    // out. With selections 5..5 and 8..10 the list is just {1}, so the client's index 0 means the
    // control's index 1.
    QList<int> found;
    const int count = int(control->SendScintilla(Sci::SCI_GETSELECTIONS));
    for (int i = 0; i < count; ++i)
        if (control->SendScintilla(Sci::SCI_GETSELECTIONNSTART, i)
            < control->SendScintilla(Sci::SCI_GETSELECTIONNEND, i))
            found.append(i);
    return found;
}

} // namespace

void EditorAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QList<int> selections = textSelections(control());
    // An index out of range leaves both offsets at 0.
    if (selectionIndex < 0 || selectionIndex >= selections.size())
        return;
    const int n = selections[selectionIndex];
    *startOffset = int(offsets().offsetAt(control()->SendScintilla(Sci::SCI_GETSELECTIONNSTART, n)));
    *endOffset = int(offsets().offsetAt(control()->SendScintilla(Sci::SCI_GETSELECTIONNEND, n)));
}

int EditorAccessible::selectionCount() const
{
    return int(textSelections(control()).size());
}

void EditorAccessible::addSelection(int startOffset, int endOffset)
{
    // With only a bare caret there, adding would leave the caret behind as an empty extra
    // selection, so it is replaced instead.
    if (selectionCount() == 0) {
        setSelection(0, startOffset, endOffset);
        return;
    }
    // The message takes the caret first and the anchor second, hence the end before the start.
    control()->SendScintilla(Sci::SCI_ADDSELECTION, offsets().positionAt(endOffset), offsets().positionAt(startOffset));
}

void EditorAccessible::removeSelection(int selectionIndex)
{
    const QList<int> selections = textSelections(control());
    if (selectionIndex < 0 || selectionIndex >= selections.size())
        return;
    // The control does not drop its last selection, so a single one is collapsed to the caret
    // instead. All of the control's selections count here, empty ones too.
    if (control()->SendScintilla(Sci::SCI_GETSELECTIONS) > 1)
        control()->SendScintilla(Sci::SCI_DROPSELECTIONN, selections[selectionIndex]);
    else
        control()->SendScintilla(Sci::SCI_SETEMPTYSELECTION, control()->SendScintilla(Sci::SCI_GETCURRENTPOS));
}

void EditorAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The start becomes the anchor and the end the caret, so a start behind the end selects
    // backwards.
    const long anchor = offsets().positionAt(startOffset);
    const long caret = offsets().positionAt(endOffset);
    const QList<int> selections = textSelections(control());
    // Index 0 is accepted even when nothing is selected, which is how a first selection is made.
    if (selectionIndex == 0 && selections.size() <= 1) {
        // The control's own selection change, which the editor's idea of
        // "something is selected" follows.
        control()->SendScintilla(Sci::SCI_SETSEL, anchor, caret);
    } else if (selectionIndex >= 0 && selectionIndex < selections.size()) {
        // One of several selections is changed in place and the others stay. An index out of range
        // changes nothing.
        control()->SendScintilla(Sci::SCI_SETSELECTIONNANCHOR, selections[selectionIndex], anchor);
        control()->SendScintilla(Sci::SCI_SETSELECTIONNCARET, selections[selectionIndex], caret);
    }
}

int EditorAccessible::cursorPosition() const
{
    return int(offsets().offsetAt(control()->SendScintilla(Sci::SCI_GETCURRENTPOS)));
}

void EditorAccessible::setCursorPosition(int position)
{
    // Going to a position also clears the selection and scrolls the caret into view. An offset
    // outside the text lands at its nearer end.
    control()->SendScintilla(Sci::SCI_GOTOPOS, offsets().positionAt(position));
}

// --- text ---------------------------------------------------------------------

QString EditorAccessible::text(int startOffset, int endOffset) const
{
    // Offsets outside the text are brought into it, and a start at or behind the end gives an
    // empty string.
    return offsets().text(offsets().positionAt(startOffset), offsets().positionAt(endOffset));
}

int EditorAccessible::characterCount() const
{
    return int(offsets().characterCount());
}

// The piece around a position as a byte range, its end excluded. The callers step to a
// neighbouring piece from these ends, so pieces of one kind must adjoin without gaps.
EditorAccessible::Range EditorAccessible::pieceAt(long position, QAccessible::TextBoundaryType boundary) const
{
    QsciScintillaBase *c = control();
    const long length = c->SendScintilla(Sci::SCI_GETLENGTH);
    switch (boundary) {
    case QAccessible::CharBoundary:
        // Steps over a whole character, however many bytes it has. At the end of the text the
        // piece is empty.
        return {position, position < length ? long(c->SendScintilla(Sci::SCI_POSITIONAFTER, position)) : position};
    case QAccessible::WordBoundary: {
        // A run of one kind of character (word, blanks, punctuation); at the
        // very end, the run the text ends with.
        if (length == 0)
            return {0, 0};
        const long at = position < length ? position : long(c->SendScintilla(Sci::SCI_POSITIONBEFORE, position));
        // The search for the start looks at the character before its position, so it begins behind
        // the one at hand. In "foo (bar" at byte 4 it begins at 5 and finds the run "(" as 4..5;
        // begun at 4 it would find the blank at 3.
        const long after = c->SendScintilla(Sci::SCI_POSITIONAFTER, at);
        return {long(c->SendScintilla(Sci::SCI_WORDSTARTPOSITION, after, 0L)),
                long(c->SendScintilla(Sci::SCI_WORDENDPOSITION, at, 0L))};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary: {
        // In a code editor sentences and paragraphs are lines; a line holds its break.
        const long line = c->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
        const long next = line + 1 < c->SendScintilla(Sci::SCI_GETLINECOUNT)
                              ? long(c->SendScintilla(Sci::SCI_POSITIONFROMLINE, line + 1))
                              : length;
        return {long(c->SendScintilla(Sci::SCI_POSITIONFROMLINE, line)), next};
    }
    case QAccessible::NoBoundary:
        return {0, length};
    }
    return {position, position};
}

QString EditorAccessible::answer(Range piece, int *startOffset, int *endOffset) const
{
    *startOffset = int(offsets().offsetAt(piece.from));
    *endOffset = int(offsets().offsetAt(piece.to));
    return offsets().text(piece.from, piece.to);
}

namespace {

// An offset a client may ask about: 0 up to the count; -1 stands for the end.
bool validOffset(int &offset, int count)
{
    if (offset == -1)
        offset = count;
    return offset >= 0 && offset <= count;
}

} // namespace

QString EditorAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                       int *endOffset) const
{
    *startOffset = *endOffset = -1;
    // Returning here leaves both offsets at -1 with an empty string, which tells the client there
    // is no such piece. The same holds for the two methods below.
    if (!validOffset(offset, characterCount()))
        return QString();
    return answer(pieceAt(offsets().positionAt(offset), boundaryType), startOffset, endOffset);
}

QString EditorAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                           int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!validOffset(offset, characterCount()))
        return QString();
    const long position = offsets().positionAt(offset);
    const Range at = pieceAt(position, boundaryType);
    // An empty piece, such as the character at the very end, counts as starting at the position
    // itself.
    const long from = at.from < at.to ? at.from : position;
    if (from == 0)
        return QString();
    // The character before a piece belongs to the piece before it. In "ab\ncd" the line at offset
    // 4 starts at byte 3, and byte 2 is the break of the first line, so the answer is "ab\n" with
    // offsets 0 and 3.
    return answer(pieceAt(control()->SendScintilla(Sci::SCI_POSITIONBEFORE, from), boundaryType), startOffset,
                  endOffset);
}

QString EditorAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                          int *endOffset) const
{
    *startOffset = *endOffset = -1;
    if (!validOffset(offset, characterCount()))
        return QString();
    const Range at = pieceAt(offsets().positionAt(offset), boundaryType);
    // A piece that is empty or reaches the end of the text has nothing after it. For lines this
    // means that an empty last line is not reported as a following one.
    if (at.from == at.to || at.to >= control()->SendScintilla(Sci::SCI_GETLENGTH))
        return QString();
    // The end of a piece is the first position of the next one: in "ab\ncd" the line at offset 1
    // ends at byte 3, which gives "cd".
    return answer(pieceAt(at.to, boundaryType), startOffset, endOffset);
}

// --- geometry -----------------------------------------------------------------

QRect EditorAccessible::characterRect(int offset) const
{
    QsciScintillaBase *c = control();
    const long position = offsets().positionAt(offset);
    const int x = int(c->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(c->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, position));
    const long line = c->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long next = c->SendScintilla(Sci::SCI_POSITIONAFTER, position);
    int width = 0;
    // The next character gives the width only if it stands on the same line. At a line break or
    // the end of the text the width stays 0, and the rectangle is made one pixel wide.
    if (next > position && c->SendScintilla(Sci::SCI_LINEFROMPOSITION, next) == line)
        width = int(c->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, next)) - x;
    const QRect rect(x, y, qMax(width, 1), int(c->SendScintilla(Sci::SCI_TEXTHEIGHT, line)));
    // The control measures from the corner of its viewport, while clients expect screen
    // coordinates.
    return QRect(c->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int EditorAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint at = control()->viewport()->mapFromGlobal(point);
    // This form of the message gives -1 when no character is near the point. That is handed on as
    // it is, since it is no position to convert.
    const long position = control()->SendScintilla(Sci::SCI_POSITIONFROMPOINTCLOSE, at.x(), at.y());
    return position < 0 ? -1 : int(offsets().offsetAt(position));
}

void EditorAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The second argument is the end the control favours when the range does not fit the view, so
    // the start of the substring stays visible.
    control()->SendScintilla(Sci::SCI_SCROLLRANGE, offsets().positionAt(endIndex), offsets().positionAt(startIndex));
}

QString EditorAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    auto *view = static_cast<EditorView *>(widget());
    const long length = view->SendScintilla(Sci::SCI_GETLENGTH);
    const long position = offsets().positionAt(offset);
    *startOffset = *endOffset = int(offsets().offsetAt(position));
    // There is no character at the end of the text, so the run is empty and has no attributes.
    if (position >= length)
        return QString();
    // The run of one style around the offset, within its line.
    const long line = view->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long lineStart = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long lineEnd = view->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    // The styles up to the line's end are read below, so the styling must have got that far first.
    view->ensureStyled(lineEnd);
    const int style = int(view->SendScintilla(Sci::SCI_GETSTYLEAT, position));
    long from = position, to = position;
    while (from > lineStart && view->SendScintilla(Sci::SCI_GETSTYLEAT, from - 1) == style)
        --from;
    while (to < lineEnd && view->SendScintilla(Sci::SCI_GETSTYLEAT, to) == style)
        ++to;
    // On a line break the walk forward cannot move, as the line's end lies before the break.
    // Taking in the character at the position keeps the run from being empty.
    to = qMax(to, long(view->SendScintilla(Sci::SCI_POSITIONAFTER, position)));
    *startOffset = int(offsets().offsetAt(from));
    *endOffset = int(offsets().offsetAt(to));

    // The name is read up to its closing null, so the zeros behind it do not become part of it.
    QByteArray family(256, '\0');
    view->SendScintilla(Sci::SCI_STYLEGETFONT, style, family.data());
    // In hundredths of a point: 1050 is given out as 10.5pt.
    const long size = view->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, style);
    // The control keeps the weight negated.
    const bool bold = qAbs(view->SendScintilla(Sci::SCI_STYLEGETWEIGHT, style)) >= QFont::DemiBold;
    const bool italic = view->SendScintilla(Sci::SCI_STYLEGETITALIC, style);
    QString quotedFamily = QString::fromUtf8(family.constData());
    // The name stands between double quotes in the result, so a quote within it is escaped to keep
    // it from ending the value early.
    quotedFamily.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("font-family:\"%1\";font-size:%2pt;font-weight:%3;font-style:%4;color:%5;"
                          "background-color:%6;")
        .arg(quotedFamily, QString::number(size / 100.0), bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             italic ? QStringLiteral("italic") : QStringLiteral("normal"),
             rgb(view->SendScintilla(Sci::SCI_STYLEGETFORE, style)),
             rgb(view->SendScintilla(Sci::SCI_STYLEGETBACK, style)));
}

// --- editing ------------------------------------------------------------------

void EditorAccessible::replaceRange(int startOffset, int endOffset, const QString &text)
{
    auto *view = static_cast<EditorView *>(widget());
    // The two offsets may come in either order. Both positions are taken before the edit, since
    // they refer to the text as it is now.
    const long from = offsets().positionAt(qMin(startOffset, endOffset));
    const long to = offsets().positionAt(qMax(startOffset, endOffset));
    const QByteArray bytes = editortext::editorBytes(text);
    // Nothing to remove and nothing to put in: returns before a step is opened.
    if (from == to && bytes.isEmpty())
        return;
    // Lives until the method returns, so that the replacement falls within it.
    EditStep step(*view);
    // The control's target marks the range, so the text can be replaced without selecting it
    // first.
    view->SendScintilla(Sci::SCI_SETTARGETRANGE, from, to);
    // The length is passed along, so a null character within the text does not cut it short.
    view->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.constData());
}

void EditorAccessible::deleteText(int startOffset, int endOffset)
{
    // An empty text over the range removes it; equal offsets do nothing.
    replaceRange(startOffset, endOffset, QString());
}

void EditorAccessible::insertText(int offset, const QString &text)
{
    // An empty range makes the replacement a pure insertion.
    replaceRange(offset, offset, text);
}

void EditorAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    replaceRange(startOffset, endOffset, text);
}

} // namespace document
