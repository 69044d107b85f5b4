#pragma once
// The editor's selection modes beside the ordinary stream: column
// (rectangular) selections and whole-line selections. How the keys extend
// them, and how a column selection is read and replaced.

#include <QByteArray>

namespace document {

class EditorView;

// What Shift with a caret key extends; chosen by Ctrl+Shift+N, C and L.
enum class SelectionMode { Stream, Column, Lines };

namespace selectionmodes {

// Shift with an arrow, Home, End, Page Up or Page Down in the column or line
// mode: extends a rectangle, or a selection of whole lines. False when the
// key is none of these (the control handles it then).
bool extendByKey(EditorView &view, SelectionMode mode, int key);

// A rectangle (made by keys or Alt and the mouse) rather than one range.
bool isColumnSelection(const EditorView &view);

// The rows of a column selection from top to bottom, joined by LF; a row
// lying beyond its line's end is empty.
QByteArray columnText(const EditorView &view);

// Puts LF-separated text in place of a column selection, as one undo step:
// line i into row i when the counts match, otherwise the rectangle goes and
// the text stands at its top-left corner. Text equal to the selection's
// changes nothing. Afterwards the caret stands after the text put in last,
// nothing selected.
void replaceColumn(EditorView &view, const QByteArray &utf8);

} // namespace selectionmodes

} // namespace document
