#pragma once
// Loading a file into a document window and writing it back: the parts of the
// file commands that move a document's bytes.

#include <QString>

class QWidget;
class TForm2;
class Dialogs;

// Replaces the window's text with the file's (undo history emptied, caret at
// line 1, column 1, modified flag clear) and takes over its line-break style
// and code page. A large file is fed in pieces under a cancellable progress
// dialog; cancelling leaves the window empty. Throws FileError.
void loadDocumentFile(TForm2 &document, const QString &path, QWidget *progressParent);

// Writes the window's lines to the file and clears the modified flag. A
// Windows-1251 document holding a character outside that code page is written
// as UTF-8 from then on, and the person is told so once. Throws FileError.
void saveDocumentFile(TForm2 &document, const QString &path, Dialogs &dialogs);
