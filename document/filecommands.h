#pragma once
// Loading a file into a document window and writing it back: the parts of the
// file commands that move a document's bytes.

#include <QByteArrayView>
#include <QString>
#include <functional>

class Editor;
class QWidget;
class TForm2;
struct DocumentFormat;
struct Seams;

// Replaces the window's text with the file's (undo history emptied, caret at
// line 1, column 1, modified flag clear) and takes over its line-break style
// and code page. A large file is fed in pieces under a cancellable progress
// dialog; cancelling leaves the window empty and returns false. Throws
// FileError.
bool loadDocumentFile(TForm2 &document, const QString &path, QWidget *progressParent);

// Feeds a file's bytes to the editor in pieces, decoding as it goes. After
// each piece `progress` is told how many bytes are done; when it answers
// false the load stops and the editor is left empty. Returns whether the
// whole file went in; *format then holds its line-break style and code page.
bool feedDocument(Editor &editor, QByteArrayView bytes, DocumentFormat *format,
                  const std::function<bool(qsizetype done)> &progress);

// Writes the window's lines to the file and clears the modified flag. A
// Windows-1251 document holding a character outside that code page is written
// as UTF-8 from then on, and the person is told so once. Throws FileError.
void saveDocumentFile(TForm2 &document, const QString &path, const Seams &seams);
