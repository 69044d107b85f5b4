#pragma once
// What a screen reader sees of the editor control: an editable text whose
// offsets count code points from the start of the text (line breaks
// included). Every conversion between an offset and the control's byte
// positions is a line lookup (EditorAccessibility), so nothing here counts
// from the start of a large document.

#include <QAccessibleWidget>

class QsciScintillaBase;

namespace document {

class EditorAccessibility;

class EditorAccessible : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit EditorAccessible(QWidget *control);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    // The widget's name and description stay as the base gives them beside
    // the text interface's text of a range.
    using QAccessibleWidget::text;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    struct Range {
        long from = 0; // byte positions
        long to = 0;
    };
    QsciScintillaBase *control() const;
    EditorAccessibility &offsets() const;
    // The piece of text around a position that a boundary type makes; empty
    // when there is none.
    Range pieceAt(long position, QAccessible::TextBoundaryType boundary) const;
    QString answer(Range piece, int *startOffset, int *endOffset) const;
    // Replaces the text between two offsets as one undo step.
    void replaceRange(int startOffset, int endOffset, const QString &text);
};

// Makes the editor control's accessible object an EditorAccessible. Run
// before the first editor control is created; running it again does nothing.
void installEditorAccessibility();

} // namespace document
