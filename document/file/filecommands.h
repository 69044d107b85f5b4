#pragma once
// Loading a file into a document window and writing it back: the parts of the
// file commands that move a document's bytes.

#include "document/file/documentfile.h"
#include "document/file/loadlimits.h"
#include "platform/filestamp.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace platform {
struct Seams;
} // namespace platform

namespace document {

class Editor;

struct LoadedDocument {
    DocumentFormat format;     // the file's line-break style and code page
    platform::FileStamp stamp; // the file as it was read
};

// Replaces the editor's text with the file's (undo history emptied, caret at
// line 1, column 1, modified flag clear). The file is read block by block
// through the seams; a load that takes longer than half a second shows a
// cancellable progress dialog, whatever the disk's pace. Cancelled, it gives
// nullopt: while reading with the editor as it was, while feeding a large
// file in pieces with the editor empty. A file the editor cannot hold
// (loadlimits.h), or one the memory runs out on while it loads, is refused
// with a message naming it and the reason, the editor left empty. When the
// file holds a zero byte, the person is told that saving turns it into a
// line break. Throws FileError.
std::optional<LoadedDocument> loadDocumentFile(Editor &editor, const QString &path, QWidget *progressParent,
                                               const platform::Seams &seams);

// The lines of a file to put into a document (Insert file, the person's
// template), read as list files are (platform/textfile.h), under the limits
// a document's file has: a line longer than loadlimits::kLongestLine, or a
// file whose text would need more memory than there is, is refused with the
// message Open gives. Throws FileError.
QStringList readInsertableFile(const QString &path, const platform::Seams &seams);

struct FedDocument {
    enum class End { Whole, Cancelled, LongLine, TooLarge };
    End end = End::Whole;
    DocumentFormat format;  // of the whole file
    bool zeroBytes = false; // the file held a zero byte
};

// Feeds a file's bytes to the editor in pieces, decoding as it goes. After
// each piece `progress` is told how many bytes are done; when it answers
// false the load stops. A line longer than loadlimits::kLongestLine, or a
// text larger than largestText, stops it before the editor gets that piece.
// A load that stops leaves the editor empty.
FedDocument feedDocument(Editor &editor, QByteArrayView bytes, const std::function<bool(qsizetype done)> &progress,
                         qint64 largestText = loadlimits::kLargestText);

// Writes the editor's lines to the file in `format`; the text then counts as
// saved and the modified flag is clear. A Windows-1251 document holding a
// character outside that code page is written as UTF-8, and the person is
// told so. A write in place that failed part of the way is reported with
// the copy of the old bytes. Gives the format written, the document's from
// then on. Throws FileError.
DocumentFormat saveDocumentFile(Editor &editor, const QString &path, DocumentFormat format,
                                const platform::Seams &seams);

} // namespace document
