#pragma once
// What a recovery copy takes from a document window and gives back to one:
// the one place where the journal reads and writes a window's state.

#include "recovery/recoverycopy.h"

namespace document {
class TForm2;
} // namespace document

namespace recovery {

// The window's text and state as they are now. Only the copying of the text
// out of the editor takes time; the file is looked at later, off this thread.
RecoveryCopy copyOf(const document::TForm2 &document);

// Puts a copy into a fresh window: text, caption, DocumentPath, code page,
// line breaks, caret and the not-loaded mark, marked modified and unsaved.
// A new document takes newCaption; a relative caption that would now name
// another file than the copy's becomes the copy's full path, so Save writes
// where it did. A copy whose file changed after it was taken comes back with
// no claim on that file (not loaded, no DocumentPath).
void restoreInto(document::TForm2 &document, const RecoveryCopy &copy, const QString &newCaption);

} // namespace recovery
