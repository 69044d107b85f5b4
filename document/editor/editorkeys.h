#pragma once

// The editor's key bindings and the typing rules behind Tab and Backspace.

namespace document {

class EditorView;

// Replaces the control's whole key map. Keys that the frame's menu items
// bear are left unbound, so the frame's shortcuts win while the editor has
// the focus.
void installKeyMap(EditorView &view);

// Tab with nothing selected: spaces up to below the next word start of the
// nearest line above that reaches past the caret, else to the next tab stop.
// False leaves the key to the control.
bool smartTab(EditorView &view);

// Backspace in a line's leading blanks goes back to the indentation of the
// nearest non-blank line above that is indented less. False leaves the key
// to the control.
bool smartBackspace(EditorView &view);

} // namespace document
