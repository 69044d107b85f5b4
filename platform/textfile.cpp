#include "platform/textfile.h"

#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/filewriter.h"
#include "platform/textlines.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

[[noreturn]] void failOpen(const QString &path, const QString &reason)
{
    throw FileError(QStringLiteral("Cannot open file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason));
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("It is larger than %1 MiB, the most that is read of such a file.").arg(limit / (1024 * 1024));
}

} // namespace

ReadableFile::ReadableFile(const QString &path) : path_(path)
{
    // Not blocking, so that opening a pipe without a writer returns at once
    // and the kind of entry can be looked at.
    const QByteArray native = QFile::encodeName(path);
    fd_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than why.
        struct stat st;
        if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            fail(notAFileReason(st.st_mode));
        fail(qt_error_string(error));
    }
    struct stat st;
    if (::fstat(fd_, &st) != 0) {
        const int error = errno;
        ::close(fd_);
        fail(qt_error_string(error));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd_);
        fail(notAFileReason(st.st_mode));
    }
    // A regular file reads the same either way; reads block as ever.
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    stamp_ = FileStamp::ofDescriptor(fd_);
}

ReadableFile::~ReadableFile()
{
    ::close(fd_);
}

void ReadableFile::fail(const QString &reason) const
{
    failOpen(path_, reason);
}

qint64 readBlock(int descriptor, char *into, qint64 size)
{
    for (;;) {
        const ssize_t n = ::read(descriptor, into, size_t(size));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

QByteArray readFileBytes(const QString &path, qint64 limit)
{
    const ReadableFile file(path);
    if (limit >= 0 && file.stamp().size > limit)
        file.fail(tooLarge(limit));
    // A file that grows while it is read is held to the limit all the same.
    QByteArray bytes(qMax<qint64>(file.stamp().size, 0), Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        if (at == bytes.size()) {
            if (limit >= 0 && at > limit)
                file.fail(tooLarge(limit));
            bytes.resize(at + qMax<qint64>(at / 2, 64 * 1024));
        }
        const qint64 n = readBlock(file.descriptor(), bytes.data() + at, bytes.size() - at);
        if (n < 0)
            file.fail(qt_error_string(errno));
        if (n == 0)
            break;
        at += n;
    }
    bytes.truncate(at);
    if (limit >= 0 && bytes.size() > limit)
        file.fail(tooLarge(limit));
    return bytes;
}

TextFileLines readTextFileLines(const QString &path)
{
    return textFileLines(readFileBytes(path, kTextFileLimit));
}

TextFileLines textFileLines(QByteArray bytes)
{
    TextFileLines result;
    // The first zero byte ends the text; what follows cannot change how the
    // text before it is read.
    if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
        bytes.truncate(zero);
    result.lines = textlines::split(codepage::decodeDetected(bytes, &result.codePage));
    return result;
}

codepage::CodePage writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page)
{
    const QString text = textlines::joinCrLf(entries);
    bool lossless = true;
    QByteArray bytes = codepage::encode(text, page, &lossless);
    if (!lossless) {
        // An entry the code page cannot hold is kept whole in UTF-8.
        page = codepage::CodePage::Utf8;
        bytes = text.toUtf8();
    }
    writeFileBytes(path, {bytes});
    return page;
}

} // namespace platform
