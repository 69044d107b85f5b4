#pragma once
// The editor control behind Editor: its settings, the gutter, the key map,
// change tracking (own modified flag, character count, one changed() per
// edit step) and the caret in characters with virtual space. Every event the
// control handles runs inside an edit step.

#include "document/editor/selectionmodes.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace document {

class BackgroundStyling;
class EditorAccessibility;
class PrimarySelection;
class QuietSelection;
class ProblemMarks;
class TagPairMarks;
class TagTyping;

class EditorView : public QsciScintilla {
    Q_OBJECT
public:
    // The caret may stand up to this column (counted from 1) beyond a line end.
    static constexpr int kMaxColumn = 1024;

    explicit EditorView(QWidget *parent);
    ~EditorView() override;

    // A change not yet reported already counts.
    bool modified() const { return changePending_ ? isUndoAvailable() || restoredUnsaved_ : modified_; }
    void setModifiedFlag(bool modified);
    // A text restored from a recovery copy counts as modified whatever the
    // undo history holds, until it is saved or another text is loaded.
    void setRestoredUnsaved(bool on) { restoredUnsaved_ = on; }
    qint64 characterCount();
    // An empty text holding one empty line (appended or written); the first
    // real change ends it.
    bool holdsOneEmptyLine() const { return oneEmptyLine_; }
    void setHoldsOneEmptyLine(bool on) { oneEmptyLine_ = on; }

    // Counted from 0, the column in characters plus virtual space.
    int caretLineIndex() const;
    int caretColumnIndex() const;
    long caretVirtualSpace() const;
    // Clamps the line and the column (see Editor::setCaret). With extend
    // the anchor stays, otherwise the selection is cleared.
    void placeCaret(int line, int column, bool extend = false);

    // The selection with CR LF between its lines (between the rows of a
    // column selection).
    QString selectedTextCrLf() const;
    // False for a selection lying wholly beyond the ends of its lines.
    bool hasSelectedCharacters() const;
    // The bytes of a range, copied without moving the control's gap.
    QByteArray copyOfRange(long from, long to) const;
    // The selection's bytes (a column selection's rows joined by LF); empty
    // without selected characters.
    QByteArray selectedBytes() const;
    // One step like replaceSelectionUtf8; nothing when the clipboard has no text.
    void pasteClipboard();
    // All of the text, the caret at its end; in the ordinary selection mode
    // without the control handing the whole text to the X selection.
    void selectAll(bool select = true) override;

    // One undo step; fills virtual space before the selection with spaces.
    // A column selection takes the text row by row (see selectionmodes.h).
    void replaceSelectionUtf8(const QByteArray &utf8);
    // Adds bytes at the end without undo record, modified flag or changed();
    // the caret stays, the selection goes.
    void appendUnrecorded(const QByteArray &utf8);
    // Replaces everything with no undo history; modified flag cleared. A
    // large text may come in pieces: beginLoad, appendLoaded..., endLoad.
    void loadText(const QByteArray &utf8, qint64 characters);
    void beginLoad(qsizetype sizeHint = 0);
    void appendLoaded(const char *utf8, qsizetype size);
    void endLoad(qint64 characters);

    void setContextMenu(QMenu *menu) { contextMenu_ = menu; }
    // What Shift and the caret keys extend.
    void setSelectionMode(SelectionMode mode) { selectionMode_ = mode; }
    SelectionMode selectionMode() const { return selectionMode_; }

    // Colours are worked out in short steps while the program is idle, so a
    // jump to the end of a large text shows at once (backgroundstyling.h);
    // what reads the colours has the text styled up to the position first.
    void ensureStyled(long position);
    // The match depends on the token classes, so the text is styled as far
    // as the search reads it.
    void moveToMatchingBrace() override;
    // The changes between these are told to accessibility clients as one,
    // by their lengths: a long rewrite's text does not travel in events.
    void beginOneChange(long position);
    void endOneChange();
    // While held, nothing is styled in idle time.
    void holdStyling(bool held);
    // A new highlighter or setting restyles from `start` in idle time.
    void recolor(int start = 0, int end = -1) override;

    // Helpers for writing HTML: completion and closing as tags are typed,
    // the pair of tags around the caret, the marks of a page check.
    TagTyping &tagTyping() const { return *tagTyping_; }
    TagPairMarks &tagPairMarks() const { return *tagPairMarks_; }
    ProblemMarks &problemMarks() const { return *problemMarks_; }

signals:
    void changed();
    // Before every change of the text, recorded or not, loads included.
    void textChanging();
    void escapePressed();
    void mouseReleased();
    // Ctrl+Insert: the editor's copy, which the wrapper does.
    void copyAsked();

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // The control's own claims of the X selection (the mouse's) and drags.
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;

private:
    friend class EditStep;
    // Changes made between begin and end raise changed() once, at the end;
    // opened and closed by EditStep only.
    void beginOperation();
    void endOperation();

    struct RangeCount {
        qint64 codePoints = 0;
        qint64 lineBreaks = 0;
    };
    void textModified(int position, int type, int length);
    void flushChange();
    void settleInsert();
    RangeCount countRange(long from, long to) const;
    void clampVirtualSpace();
    // Makes the gutter as wide as the largest line number needs.
    void fitGutter();
    void typeLineBreak(QKeyEvent *e);
    void trimTrailingBlanks(int line);
    qint64 codePoints(long from, long to) const;

    BackgroundStyling *styling_ = nullptr; // child objects
    PrimarySelection *primary_ = nullptr;
    EditorAccessibility *accessibility_ = nullptr;
    TagTyping *tagTyping_ = nullptr;
    TagPairMarks *tagPairMarks_ = nullptr;
    ProblemMarks *problemMarks_ = nullptr;
    std::unique_ptr<QuietSelection> quiet_;
    QFont gutterFont_;
    int gutterWidth_ = 0;
    int gutterDigits_ = 0;
    QPointer<QMenu> contextMenu_;
    int operations_ = 0;
    bool changePending_ = false;
    bool modified_ = false;
    bool restoredUnsaved_ = false;
    bool loading_ = false;
    bool appending_ = false;
    bool oneEmptyLine_ = false;
    bool lineBreakTyped_ = false;
    SelectionMode selectionMode_ = SelectionMode::Stream;
    qint64 characters_ = 0;
    long insertAt_ = -1; // an insert announced but not yet counted
    long insertLength_ = 0;
};

} // namespace document
