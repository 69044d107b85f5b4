#pragma once
// Files as bytes and as lists of lines. Only regular files are read: a pipe,
// a device or a socket is refused with a reason. Reading errors become a
// FileError whose message, "Cannot open file "<path>". <reason>", names the
// file and the reason.

#include "platform/codepage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Every byte of the file; a missing file is an error too. A file larger than
// `limit` bytes (when not negative) is refused without being read.

namespace platform {

QByteArray readFileBytes(const QString &path, qint64 limit = -1);

// The most of a list file, an inserted file or a template that is read.
constexpr qint64 kTextFileLimit = 128 * 1024 * 1024;

struct TextFileLines {
    QStringList lines;
    codepage::CodePage codePage = codepage::CodePage::Utf8;
};

// A list file, an inserted file or a template, of at most kTextFileLimit
// bytes: read in the code page its bytes show, split at CR LF, CR or LF, and
// ended by a zero byte.
TextFileLines readTextFileLines(const QString &path);
// Every entry followed by CR LF, the last one included, in the code page
// given; when it cannot hold every character, in UTF-8. Returns the code
// page written.
codepage::CodePage writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page);

} // namespace platform
