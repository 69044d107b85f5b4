#pragma once
// Files as bytes and as lists of lines. Only regular files are read: a pipe,
// a device or a socket is refused with a reason. Reading errors become a
// FileError whose message, "Cannot open file "<path>". <reason>", names the
// file and the reason.

#include "platform/codepage.h"
#include "platform/filestamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// A regular file open for reading; anything else, a missing file too, is
// refused with a FileError naming it and the reason. Closed when it goes.
class ReadableFile {
public:
    explicit ReadableFile(const QString &path);
    ~ReadableFile();
    ReadableFile(const ReadableFile &) = delete;
    ReadableFile &operator=(const ReadableFile &) = delete;

    int descriptor() const { return fd_; }
    // The file as it was when opened.
    const FileStamp &stamp() const { return stamp_; }
    // A FileError naming the file and the reason.
    [[noreturn]] void fail(const QString &reason) const;

private:
    QString path_;
    int fd_ = -1;
    FileStamp stamp_;
};

// Up to `size` bytes from the descriptor's position, as read(2) gives them
// (0 at the end of the file, -1 with errno set on failure), an interrupted
// read tried again.
qint64 readBlock(int descriptor, char *into, qint64 size);

// Every byte of the file; a missing file is an error too. A file larger than
// `limit` bytes (when not negative) is refused without being read.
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
// The same for a file's bytes read already.
TextFileLines textFileLines(QByteArray bytes);
// Every entry followed by CR LF, the last one included, in the code page
// given; when it cannot hold every character, in UTF-8. Returns the code
// page written.
codepage::CodePage writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page);

} // namespace platform
