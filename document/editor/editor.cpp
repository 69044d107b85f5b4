/*
 * Wraps one EditorView control as the editing widget of a document and translates between Qt
 * strings and the UTF-8 bytes the control holds. Strings come in through editortext::editorBytes,
 * edits run under an EditStep, and the view's signals are passed on as the editor's own. An empty
 * text may mean no lines or one empty line, which only a flag in the view tells apart. Whether
 * there is unsaved text depends on the control's save point together with unrecordedChange_, for
 * changes that save point does not show. A load in chunks must run beginLoad, appendLoadChunk,
 * endLoad.
 */
#include "document/editor/editor.h"

#include "document/editor/editoraccessible.h"
#include "document/editor/editormimedata.h"
#include "document/editor/editortext.h"
#include "document/editor/editorview.h"
#include "document/editor/editstep.h"
#include "document/editor/fontfallback.h"
#include "document/editor/lexers.h"

#include <Qsci/qscilexer.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>

namespace document {

using Sci = QsciScintillaBase;

namespace {

// Called from the constructor's initializer list, where a plain new could not be preceded by the
// installation step.
EditorView *createView(QWidget *parent)
{
    // Before the first control exists, so whatever first asks for its
    // accessible object gets ours, not the control's own.
    installEditorAccessibility();
    return new EditorView(parent);
}

} // namespace

Editor::Editor(QWidget *parent)
    : QWidget(parent)
    , view_(createView(this))
    , font_(installedFont(QStringLiteral("Courier New"), 10, QFont::Monospace))
    , fontColor_(palette().color(QPalette::Text))
    , background_(palette().color(QPalette::Base))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // Focus given to this wrapper goes on to the control, which is what takes the typing.
    setFocusProxy(view_);

    connect(view_, &EditorView::changed, this, &Editor::changed);
    // The same view signal feeds both: contentChanged is also emitted by hand below for loads,
    // appended lines and save marks, where changed is not.
    connect(view_, &EditorView::changed, this, &Editor::contentChanged);
    connect(view_, &EditorView::mouseReleased, this, &Editor::mouseReleased);
    connect(view_, &EditorView::escapePressed, this, &Editor::escapePressed);
    connect(view_, &EditorView::copyAsked, this, &Editor::copy);
    connect(view_, &EditorView::textChanging, this, &Editor::textChanged);
    connect(view_, &QsciScintillaBase::SCN_UPDATEUI, this, &Editor::viewChanged);
    // The control sends this notification for scrolling and styling too, so only updates that
    // carry the selection flag count as caret moves.
    connect(view_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_SELECTION)
            emit caretMoved();
    });

    // The initial highlighter's lexer is used without a null check, so createLexer must give one
    // for it; setHighlighter, in contrast, accepts none.
    QsciLexer *lexer = createLexer(highlighter_, view_);
    document::applyLooks(*lexer, highlighter_, font_, fontColor_, background_);
    view_->setLexer(lexer);
    applyLooks();
}

Editor::~Editor() = default;

// --- text -------------------------------------------------------------------

QString Editor::selectedText() const
{
    return view_->selectedTextCrLf();
}

bool Editor::hasSelection() const
{
    return !view_->SendScintilla(Sci::SCI_GETSELECTIONEMPTY);
}

void Editor::ReplaceSelection(const QString &text)
{
    // A selection wholly beyond a line's end holds no characters: an empty
    // text then has nothing to delete.
    if (text.isEmpty() && !view_->hasSelectedCharacters())
        return;
    EditStep step(*view_);
    view_->replaceSelectionUtf8(editortext::editorBytes(text));
}

// The control counts an empty text as one line. Here it is 0 lines unless the view's flag says it
// holds one empty line: setLines({}) gives 0, setLines({""}) gives 1.
int Editor::lineCount() const
{
    if (view_->SendScintilla(Sci::SCI_GETLENGTH) == 0)
        return view_->holdsOneEmptyLine() ? 1 : 0;
    return int(view_->SendScintilla(Sci::SCI_GETLINECOUNT));
}

// The index counts from 0, unlike the lines of setCaret and lookAt. An index out of range gives a
// null string, and the line end is not part of the result.
QString Editor::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return QString();
    const long start = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, index);
    const long end = view_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, index);
    // Only a range straddling the gap moves it, not the whole text.
    const auto *text = reinterpret_cast<const char *>(
        view_->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
    // The pointer leads into the control's own buffer, so the text is copied out before anything
    // else is sent to the control.
    return QString::fromUtf8(text, end - start);
}

// Splits the whole text in one pass. "a\nb" has a count of 2: the first LF is at 1, giving "a" and
// start 2; the second search finds none, so the end is the size, 3, giving "b".
QStringList Editor::lines() const
{
    const int count = lineCount();
    QStringList result;
    result.reserve(count);
    const QByteArrayView text = textUtf8();
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        result.append(QString::fromUtf8(text.sliced(start, end - start)));
        // After the last line this lies one past the text's end, but the count stops the loop
        // before it is used.
        start = end + 1;
    }
    return result;
}

void Editor::setLines(const QStringList &lines)
{
    const QByteArray text = editortext::editorBytes(lines.join(QLatin1Char('\n')));
    setTextUtf8(text);
    // Joining no lines and joining one empty line both give empty bytes, so the difference has to
    // be kept in this flag.
    view_->setHoldsOneEmptyLine(lines.size() == 1 && text.isEmpty());
}

// Replaces the whole text but keeps the view where it was. The caret is remembered as line and
// column, since a byte position would mean another place in the new text.
void Editor::setTextUtf8(const QByteArray &text)
{
    const int caretLine = view_->caretLineIndex();
    const int caretColumn = view_->caretColumnIndex();
    const long firstVisible = view_->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    EditStep step(*view_);
    view_->SendScintilla(Sci::SCI_SETTARGETRANGE, 0UL, view_->SendScintilla(Sci::SCI_GETLENGTH));
    // The length is passed along, so a zero byte within the text does not cut it short.
    view_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    view_->placeCaret(caretLine, caretColumn);
    // Restored last, so that any scrolling from placing the caret does not remain.
    view_->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, firstVisible);
}

// Puts the line break before the new line, not after it, so no empty line trails. On an empty text
// "a" then "b" gives "a", then "a\nb"; "" then "b" first sets only the flag, then gives "\nb", two
// lines.
void Editor::appendLine(const QString &line)
{
    QByteArray bytes = editortext::editorBytes(line);
    const bool empty = view_->SendScintilla(Sci::SCI_GETLENGTH) == 0;
    if (empty && !view_->holdsOneEmptyLine() && bytes.isEmpty()) {
        // An empty text with one empty line; nothing to put in yet.
        view_->setHoldsOneEmptyLine(true);
        view_->SendScintilla(Sci::SCI_SETEMPTYSELECTION, 0L);
        // No text went into the control, so its modify state cannot show this change;
        // hasUnsavedText learns of it here.
        unrecordedChange_ = true;
        emit contentChanged();
        return;
    }
    if (!empty || view_->holdsOneEmptyLine())
        bytes.prepend('\n');
    view_->appendUnrecorded(bytes);
    view_->setHoldsOneEmptyLine(false);
    unrecordedChange_ = true;
    emit contentChanged();
}

qint64 Editor::characterCount() const
{
    return view_->characterCount();
}

// --- bulk path ----------------------------------------------------------------

void Editor::loadUtf8(const QByteArray &utf8, qint64 characters)
{
    view_->loadText(utf8, characters);
    unrecordedChange_ = false;
    emit contentChanged();
}

void Editor::beginLoad(qsizetype sizeHint)
{
    loadedCharacters_ = 0;
    view_->beginLoad(sizeHint);
}

// The characters are counted by the caller, not here; their sum goes to the view in endLoad, so
// each chunk must come with its own count.
void Editor::appendLoadChunk(const char *utf8, qsizetype size, qint64 characters)
{
    view_->appendLoaded(utf8, size);
    loadedCharacters_ += characters;
}

void Editor::endLoad()
{
    view_->endLoad(loadedCharacters_);
    unrecordedChange_ = false;
    emit contentChanged();
}

// Gives a view into the control's buffer, not a copy: it holds only until the text next changes.
// Asking for the pointer closes the control's gap, which copyOfTextUtf8 avoids.
QByteArrayView Editor::textUtf8() const
{
    const auto *text = static_cast<const char *>(view_->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(text, view_->SendScintilla(Sci::SCI_GETLENGTH));
}

QByteArray Editor::copyOfTextUtf8() const
{
    // Each side of the control's gap on its own: a range that straddles the
    // gap would move it, which in a large text costs as much as the copy.
    return view_->copyOfRange(0, view_->SendScintilla(Sci::SCI_GETLENGTH));
}

// --- caret --------------------------------------------------------------------

int Editor::caretLine() const
{
    return view_->caretLineIndex() + 1;
}

int Editor::caretColumn() const
{
    return view_->caretColumnIndex() + 1;
}

// Line and column count from 1 here and from 0 in the view, so 1, 1 is the start of the text.
void Editor::setCaret(int line, int column)
{
    view_->placeCaret(line - 1, column - 1);
}

void Editor::gotoLine(int line)
{
    view_->placeCaret(line - 1, view_->caretColumnIndex());
}

// --- looks --------------------------------------------------------------------

QFont Editor::font() const
{
    return font_;
}

void Editor::setEditorFont(const QFont &font)
{
    font_ = font;
    applyLooks();
}

QColor Editor::fontColor() const
{
    return fontColor_;
}

void Editor::setFontColor(const QColor &color)
{
    fontColor_ = color;
    applyLooks();
}

QColor Editor::backgroundColor() const
{
    return background_;
}

void Editor::setBackgroundColor(const QColor &color)
{
    background_ = color;
    applyLooks();
}

Highlighter Editor::highlighter() const
{
    return highlighter_;
}

// A highlighter without a lexer is allowed: applyLooks then colours the control directly.
void Editor::setHighlighter(Highlighter highlighter)
{
    if (highlighter == highlighter_ || highlighter == Highlighter::WindowHtml)
        return; // the window's own highlighter is only the initial one
    QsciLexer *old = view_->lexer();
    QsciLexer *lexer = createLexer(highlighter, view_);
    if (lexer)
        document::applyLooks(*lexer, highlighter, font_, fontColor_, background_);
    view_->setLexer(lexer);
    // Deleted only after the control has been given the new lexer, so it is never left with a
    // deleted one.
    delete old;
    // Must be set before applyLooks, which reads it to choose the looks.
    highlighter_ = highlighter;
    applyLooks();
}

CharacterLook Editor::lookAt(int line, int column) const
{
    // Read back from the control's styles: what it draws, not what we asked.
    const long start = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, long(line - 1));
    // Steps in characters, not bytes: in "éab" column 3 is two characters on, which is three bytes
    // past the line's start.
    const long pos = view_->SendScintilla(Sci::SCI_POSITIONRELATIVE, start, long(column - 1));
    // Styled to the line's end: a word cut short may style differently.
    view_->ensureStyled(view_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, long(line - 1)));
    const unsigned long style = view_->SendScintilla(Sci::SCI_GETSTYLEAT, pos);
    QByteArray family(256, '\0');
    view_->SendScintilla(Sci::SCI_STYLEGETFONT, style, family.data());
    QFont font(QString::fromUtf8(family.constData()));
    // The control gives the size in hundredths of a point: 1050 is 10.5.
    font.setPointSizeF(view_->SendScintilla(Sci::SCI_STYLEGETSIZEFRACTIONAL, style) / 100.0);
    font.setItalic(view_->SendScintilla(Sci::SCI_STYLEGETITALIC, style));
    // The control keeps the weight negated.
    font.setBold(qAbs(view_->SendScintilla(Sci::SCI_STYLEGETWEIGHT, style)) >= QFont::DemiBold);
    // The control packs colours with red in the lowest byte: 0x336699 is red 0x99, green 0x66,
    // blue 0x33.
    auto color = [](long bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); };
    return {font, color(view_->SendScintilla(Sci::SCI_STYLEGETFORE, style)),
            color(view_->SendScintilla(Sci::SCI_STYLEGETBACK, style))};
}

void Editor::applyLooks()
{
    if (QsciLexer *lexer = view_->lexer()) {
        document::applyLooks(*lexer, highlighter_, font_, fontColor_, background_);
        // The area past the text.
        view_->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, background_);
    } else {
        view_->setFont(font_);
        view_->setColor(fontColor_);
        view_->setPaper(background_);
        // The default style must have its colours before the clear below, which copies it over all
        // the others.
        view_->SendScintilla(Sci::SCI_STYLESETFORE, Sci::STYLE_DEFAULT, fontColor_);
        view_->SendScintilla(Sci::SCI_STYLESETBACK, Sci::STYLE_DEFAULT, background_);
        view_->SendScintilla(Sci::SCI_STYLECLEARALL); // every style as the default one
    }
}

// --- state --------------------------------------------------------------------

bool Editor::isModified() const
{
    return view_->modified();
}

void Editor::setModified(bool modified)
{
    view_->setModifiedFlag(modified);
}

// Not the same as isModified, which reads a flag of the view. Undoing back to the save point makes
// the text saved again, except while unrecordedChange_ is set: only markSaved or a load clears
// that.
bool Editor::hasUnsavedText() const
{
    // The control's save point moves with the undo history.
    return unrecordedChange_ || view_->SendScintilla(Sci::SCI_GETMODIFY);
}

void Editor::markSaved()
{
    view_->setRestoredUnsaved(false);
    view_->setModifiedFlag(false);
    view_->SendScintilla(Sci::SCI_SETSAVEPOINT);
    unrecordedChange_ = false;
    emit contentChanged();
}

// For a text that differs from its file although the control may see no change; undo cannot take
// this mark away.
void Editor::markUnsaved()
{
    view_->setRestoredUnsaved(true);
    unrecordedChange_ = true;
    emit contentChanged();
}

// --- operations -----------------------------------------------------------------

void Editor::copy()
{
    // The text goes there in the editor's own bytes, turned into CR LF text
    // only when a program asks: one copy of it, however large. Without
    // selected characters the clipboard keeps what it holds.
    const QByteArray bytes = view_->selectedBytes();
    if (!bytes.isEmpty())
        copyBytes(bytes);
}

void Editor::copyBytes(const QByteArray &utf8)
{
    // The lambda shares the bytes rather than duplicating them, and the clipboard takes ownership
    // of the mime data.
    QGuiApplication::clipboard()->setMimeData(new EditorMimeData([utf8] { return utf8; }));
}

void Editor::cut()
{
    if (!view_->hasSelectedCharacters())
        return;
    // The copy comes first, as the deletion removes the selection it reads.
    copy();
    ReplaceSelection(QString());
}

void Editor::paste()
{
    EditStep step(*view_);
    view_->pasteClipboard();
}

void Editor::selectAll()
{
    view_->selectAll();
}

void Editor::deleteSelection()
{
    ReplaceSelection(QString());
}

void Editor::undo()
{
    // Undo and redo replay the control's own history, so their step asks for its recording as it
    // is, not for the default the other edits use.
    EditStep step(*view_, EditStep::Undo::AsTheControlRecords);
    view_->undo();
}

void Editor::redo()
{
    EditStep step(*view_, EditStep::Undo::AsTheControlRecords);
    view_->redo();
}

void Editor::focusEditor()
{
    view_->setFocus();
}

void Editor::setControlName(const QString &name)
{
    view_->setAccessibleName(name);
}

void Editor::setContextMenu(QMenu *menu)
{
    view_->setContextMenu(menu);
}

QWidget *Editor::editorWidget() const
{
    return view_;
}

} // namespace document
