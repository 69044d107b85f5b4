#pragma once
// Long work on an editor's text, done a slice at a time so that the window
// keeps answering: the text is read, what the command makes of it is kept
// aside, and the new text is then written in one undo step. The editor is
// neither repainted nor styled meanwhile, so its colours do not compete
// with the work and the person sees the old text until the new one stands. Once the work
// has run for half a second the progress dialog shows (labelled with the
// editor's work label); its Cancel ends the work while the text is still
// being read and leaves the text as it was; once writing has begun the work
// runs to its end. A change of the text from outside while it is being read
// (an assistive tool) ends the work as a cancel does.

#include "transform/textstream.h"

namespace document {

class Editor;

namespace textwork {

// ReplaceSelection(what the stream makes of the selected text). False when
// cancelled.
bool rewriteSelection(Editor &editor, transform::TextStream &stream);

// The whole text through the stream, in the editor's own bytes, the caret
// keeping its line and column.
bool rewriteText(Editor &editor, transform::Utf8Stream &stream);

// A function of the whole selection at once (a plug-in's): the selection is
// taken a piece at a time, the conversion runs on a thread of its own while
// the window answers, and its result, given back a piece at a time, replaces
// the selection (or goes in at the caret) like ReplaceSelection. A cancel
// while it runs waits for it and drops its result. An exception out of the
// conversion comes out of this call.
bool convertSelection(Editor &editor, const transform::PieceConversion &conversion);

// Editor::cut, the copy and the deletion a slice at a time. False when
// cancelled while the copy is read: text and clipboard stay as they were.
bool cutSelection(Editor &editor);

} // namespace textwork

} // namespace document
