#pragma once
// The code editor of a document window (the component Memo1). It wraps the
// editor control; no other module sees the control or its headers.
//
// Inside the editor every line ends with LF. Text comes out with CR LF
// between lines, and text handed in may use CR LF, CR or LF.
// A character is a Unicode code point: columns and counts count code points.

#include "document/editor/looks.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;

namespace document {

class EditorView;
class RangeWriter;

class Editor : public QWidget {
    Q_OBJECT
public:
    explicit Editor(QWidget *parent = nullptr);
    ~Editor() override;

    // --- text -----------------------------------------------------------
    // The selection, its lines (a column selection's rows) joined by CR LF;
    // empty when no character is selected.
    QString selectedText() const;
    bool hasSelection() const;
    // One undo step: the selection (or nothing, at the caret) is replaced by the
    // text; the caret stands right after it, nothing is selected, the caret is
    // scrolled into view, the document is modified and changed() is emitted once.
    // An empty text deletes the selection and otherwise changes nothing. A
    // column selection takes line i into row i when the counts match, else
    // the text at its top-left corner; its own text back changes nothing.
    void ReplaceSelection(const QString &text);

    // The text as lines, counted from 0: split at LF, so "a\n" is "a" and "".
    // An empty text has no lines, unless an empty line was appended to it
    // (or written with setLines) and nothing has changed it since.
    int lineCount() const;
    QString line(int index) const;
    QStringList lines() const;
    // Rewrites every line in one undo step, changed() once;
    // the caret keeps its line and column.
    void setLines(const QStringList &lines);
    // The same for UTF-8 bytes whose lines are separated by LF: the bulk form.
    void setTextUtf8(const QByteArray &utf8);
    // Adds a line after the last one: no undo step, no change of the modified
    // flag, no changed(); the selection is cleared, the caret stays.
    void appendLine(const QString &line);
    // Code points of the whole text, line breaks not counted. Kept current
    // from the editor's change notifications; no pass over the text.
    qint64 characterCount() const;

    // --- bulk path of the file commands ----------------------------------
    // Replaces the whole text with UTF-8 bytes whose lines end with LF (no
    // break after the last line). `characters` is their count of code points,
    // line breaks not counted. Empties the undo history, puts the caret at
    // line 1, column 1 and clears the modified flag; no changed().
    void loadUtf8(const QByteArray &utf8, qint64 characters);
    // The same fed in chunks (a large file behind a progress dialog); a chunk
    // may end inside a UTF-8 sequence. endLoad() finishes like loadUtf8().
    // sizeHint: the bytes expected, so the text is not moved as it grows.
    void beginLoad(qsizetype sizeHint = 0);
    void appendLoadChunk(const char *utf8, qsizetype size, qint64 characters);
    void endLoad();
    // The editor's bytes, lines separated by LF; valid until the next change.
    QByteArrayView textUtf8() const;
    // The same bytes copied out, leaving the control's own buffer as it is
    // (the next edit then costs no more than before).
    QByteArray copyOfTextUtf8() const;

    // --- caret ----------------------------------------------------------
    // Line and column counted from 1; the column may stand beyond the end of
    // the line (up to column 1024).
    int caretLine() const;
    int caretColumn() const;
    // Both brought into range: line 1..line count (1 in an empty text),
    // column 1..1024 or the line's end when that lies further. Clears the
    // selection and scrolls the caret into view.
    void setCaret(int line, int column);
    // Moves the caret to a line (brought into 1..line count), keeping its
    // column, beyond the line's end too.
    void gotoLine(int line);

    // --- looks ----------------------------------------------------------
    // The font as chosen. With a highlighter attached its family and size
    // apply to every token class, which keep their own bold and italic.
    QFont font() const;
    void setEditorFont(const QFont &font);
    // The colour of text that no token class colours (all text without a
    // highlighter).
    QColor fontColor() const;
    void setFontColor(const QColor &color);
    // Initially the system's window colour.
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    // WindowHtml only from creation: once another is chosen it cannot return.
    Highlighter highlighter() const;
    void setHighlighter(Highlighter highlighter);
    // How the character at a line and column (from 1) is shown; for tests.
    CharacterLook lookAt(int line, int column) const;

    // --- state ----------------------------------------------------------
    // Set while the undo history holds a step, and from markUnsaved() to the
    // next markSaved() or load; the file commands set and clear it.
    bool isModified() const;
    void setModified(bool modified);
    // Whether the text differs from what was last loaded or saved, judged by
    // the undo history (undoing back to the saved text makes it the same
    // again), not by the modified flag. Lines appended without undo make it
    // differ too.
    bool hasUnsavedText() const;
    // The text now matches its file: saved, or loaded. Clears the modified flag.
    void markSaved();
    // The text matches no file until the next markSaved() or load (a restored
    // copy): until then it counts as modified, undone or not.
    void markUnsaved();

    // --- the editor's own operations -------------------------------------
    // Copy and cut do nothing without a selection; the clipboard gets the
    // selected text with CR LF, kept in the editor's own bytes until a
    // program asks for it (editormimedata.h). A large selection is cut a
    // slice at a time by textwork::cutSelection (document/file/textwork.h).
    // Paste is one step like ReplaceSelection and
    // does nothing when the clipboard holds no text. Select all puts the caret
    // at the end. Delete never touches the clipboard.
    void copy();
    // Puts `utf8`, the editor's own bytes, on the clipboard as copy does.
    static void copyBytes(const QByteArray &utf8);
    void cut();
    void paste();
    void selectAll();
    void deleteSelection();
    void undo();
    void redo();
    void focusEditor();
    // The name assistive tools give the text control.
    void setControlName(const QString &name);
    // Shown on a right click when it has items; not owned.
    void setContextMenu(QMenu *menu);

    // The widget that takes key events (for tests and focus handling).
    QWidget *editorWidget() const;

    // --- searching (editorsearch.cpp) --------------------------------------
    // Positions here are byte offsets into the UTF-8 text (textUtf8()).
    qint64 byteLength() const;
    // Bytes of a range, valid until the next change; only a range across the
    // control's gap moves text.
    QByteArrayView textUtf8(qint64 from, qint64 length) const;
    qint64 selectionStartByte() const;
    qint64 selectionEndByte() const;
    // Selects the range and scrolls it into view.
    void selectBytes(qint64 from, qint64 to);
    // What of the text is on screen: one range for each visible line.
    QList<QPair<qint64, qint64>> visibleBytes() const;
    // Marks under the text (found matches), apart from the highlighting and
    // moving with the text when it changes.
    void clearMarks();
    void addMark(qint64 from, qint64 to);
    bool isMarked(qint64 at) const;

    // --- writing HTML (editorhtml.cpp) ---------------------------------------
    // A list of the names that fit as a tag is typed (on from creation), and
    // end tags put in as start tags are typed (off from creation).
    void setTagSuggestions(bool on);
    void setTagClosing(bool on);
    // The caret to the other tag of the pair it stands in; nothing when it
    // stands in no tag or the tag has no partner.
    void jumpToMatchingTag();
    // The places a page check found, as marks under the text that move with
    // it; resting the pointer on one shows its tip. Byte ranges, in order.
    struct ProblemMark {
        qint64 from = 0;
        qint64 to = 0;
        bool error = false;
        QString tip;
    };
    void setProblemMarks(const QList<ProblemMark> &marks);
    // Where each mark starts now, in bytes; -1 for one whose text is gone.
    QList<qint64> problemMarkStarts() const;
    // The line and column (from 1) of a byte position, and back.
    QPair<int, int> lineColumnAt(qint64 byte) const;
    qint64 byteAt(int line, int column) const;

    // --- long work on the text (document/file/textwork.h, editorrewrite.cpp)
    // Whether the selection is one run of characters, rather than a column
    // or nothing: what long work reads a slice at a time.
    bool selectsOneRun() const;
    // A column selection (made by keys or Alt and the mouse).
    bool selectsColumn() const;
    // Writing a new text over the selection (the caret then after it) or
    // over the whole text (the caret kept), one undo step (rangewriter.h).
    std::unique_ptr<RangeWriter> writeOverSelection();
    std::unique_ptr<RangeWriter> writeOverText();
    // While held, the editor is neither repainted nor styled in idle time.
    void holdView(bool held);
    // The label of the progress dialog of long work, asked for when it shows.
    void setWorkLabel(const std::function<QString()> &label);
    QString workLabel() const;

signals:
    // After every recorded change, once per operation (Memo1Change).
    void changed();
    // After every change of the text, recorded or not, and after markSaved()
    // and markUnsaved(): whenever hasUnsavedText() may have turned.
    void contentChanged();
    // A mouse button released over the text (Memo1MouseUp).
    void mouseReleased();
    // Esc pressed while the editor has the focus (Memo1KeyDown); the key goes
    // on to the editor afterwards.
    void escapePressed();
    // Before any change of the text, loads and unrecorded appends included:
    // act on it once the change is over.
    void textChanged();
    // The view moved: scrolled, or the caret or the text changed.
    void viewChanged();
    // The caret or the selection moved, by any means (keys, mouse, commands),
    // once the view has caught up with it.
    void caretMoved();

private:
    EditorView *view_ = nullptr; // child widget, owned by this one
    QFont font_;
    QColor fontColor_;
    QColor background_;
    Highlighter highlighter_ = Highlighter::WindowHtml;
    qint64 loadedCharacters_ = 0;   // of a chunked load so far
    bool unrecordedChange_ = false; // since the last load or markSaved()
    std::function<QString()> workLabel_;

    void applyLooks();
};

} // namespace document
