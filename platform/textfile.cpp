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

QByteArray readFileBytes(const QString &path, qint64 limit)
{
    // Not blocking, so that opening a pipe without a writer returns at once
    // and the kind of entry can be looked at.
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A socket cannot be opened at all; say what it is rather than why.
        struct stat st;
        if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
            failOpen(path, notAFileReason(st.st_mode));
        failOpen(path, qt_error_string(error));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        failOpen(path, file.errorString());
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        failOpen(path, qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        failOpen(path, notAFileReason(st.st_mode));
    if (limit >= 0 && st.st_size > limit)
        failOpen(path, tooLarge(limit));
    // A file that grows while it is read is held to the limit all the same.
    QByteArray bytes = limit >= 0 ? file.read(limit + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        failOpen(path, file.errorString());
    if (limit >= 0 && bytes.size() > limit)
        failOpen(path, tooLarge(limit));
    return bytes;
}

TextFileLines readTextFileLines(const QString &path)
{
    TextFileLines result;
    QByteArray bytes = readFileBytes(path, kTextFileLimit);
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
