#include "platform/filewriter.h"

#include "platform/fileerror.h"
#include "platform/filekind.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

// One very large write measured several times slower than the same bytes in
// pieces of this size.
constexpr qsizetype kPiece = 1 << 20;

FileError createFailure(const QString &path, const QString &reason)
{
    return FileError(QStringLiteral("Cannot create file \"%1\". %2").arg(QFileInfo(path).absoluteFilePath(), reason),
                     reason);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }
    // The result of close(2), which can report a failed write.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Refuses, changing nothing, when the filesystem cannot take the new size.
void checkRoom(const QString &path, int fd, const struct stat &old, qint64 size)
{
    struct statvfs fs;
    if (::fstatvfs(fd, &fs) != 0)
        return; // nothing known: the write itself will tell
    const qint64 block = fs.f_frsize > 0 ? qint64(fs.f_frsize) : 4096;
    const qint64 needed = (size + block - 1) / block * block - qint64(old.st_blocks) * 512;
    const qint64 room = qint64(fs.f_bavail) * block;
    if (needed > room)
        throw createFailure(path, QStringLiteral("%1: writing it needs %2 more bytes, %3 are free.")
                                      .arg(qt_error_string(ENOSPC))
                                      .arg(needed)
                                      .arg(room));
}

// Copies the file's present bytes into the cache folder; returns the copy's path.
QString copyOldBytes(const QString &path, int fd, qint64 size)
{
    const QString folder = inPlaceCopyFolder();
    const auto failure = [&](const QString &reason) {
        return createFailure(path,
                             QStringLiteral("Its contents could not be copied to \"%1\" before writing it in place: %2")
                                 .arg(folder, reason));
    };
    if (!QDir().mkpath(folder))
        throw failure(qt_error_string(errno));
    QTemporaryFile copy(folder + QLatin1Char('/') + QFileInfo(path).fileName() + QStringLiteral(".XXXXXX"));
    copy.setAutoRemove(true);
    if (!copy.open())
        throw failure(copy.errorString());
    QByteArray buffer(qMin<qint64>(kPiece, qMax<qint64>(size, 1)), Qt::Uninitialized);
    for (qint64 at = 0;;) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw failure(qt_error_string(errno));
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const qint64 w = copy.write(buffer.constData() + done, n - done);
            if (w <= 0)
                throw failure(copy.errorString());
            done += w;
        }
        at += n;
    }
    if (!copy.flush() || ::fsync(copy.handle()) != 0)
        throw failure(qt_error_string(errno));
    copy.setAutoRemove(false);
    return copy.fileName();
}

void writeInPlace(const QString &path, QByteArrayView bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw createFailure(path, qt_error_string(errno));
    Descriptor file(fd);
    struct stat old;
    if (::fstat(fd, &old) != 0)
        throw createFailure(path, qt_error_string(errno));
    const QString copy = copyOldBytes(path, fd, old.st_size);
    // Measured once the copy is made: the cache folder is usually on the
    // same filesystem, and the copy takes its room there.
    try {
        checkRoom(path, fd, old, bytes.size());
    } catch (const FileError &) {
        QFile::remove(copy);
        throw;
    }

    const auto partial = [&](int error) {
        return PartialWriteError(QFileInfo(path).absoluteFilePath(), qt_error_string(error), copy);
    };
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + at, qMin(kPiece, bytes.size() - at), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw partial(n == 0 ? ENOSPC : errno);
        at += n;
    }
    if (::ftruncate(fd, bytes.size()) != 0 || ::fsync(fd) != 0 || file.close() != 0)
        throw partial(errno);
    QFile::remove(copy);
}

} // namespace

FileWriter::FileWriter(const QString &path) : path_(path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    const bool exists = ::stat(native.constData(), &st) == 0;
    const bool regular = exists && S_ISREG(st.st_mode);
    if (exists && !regular && !S_ISDIR(st.st_mode))
        fail(notAFileReason(st.st_mode));
    if (regular && st.st_nlink > 1)
        return;
    file_ = std::make_unique<QSaveFile>(path);
    if (file_->open(QIODevice::WriteOnly))
        return;
    // No temporary file can stand beside it, but the file itself takes writing.
    if (regular && ::access(native.constData(), W_OK) == 0) {
        file_.reset();
        return;
    }
    fail(file_->errorString());
}

FileWriter::~FileWriter() = default;

void FileWriter::write(QByteArrayView bytes)
{
    if (!file_) {
        inPlace_.append(bytes);
        return;
    }
    // A short write (a full disk) sets no error; writing the rest does.
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 n = file_->write(bytes.data() + at, qMin(kPiece, bytes.size() - at));
        if (n <= 0)
            fail(file_->errorString());
        at += n;
    }
}

void FileWriter::commit()
{
    if (!file_)
        writeInPlace(path_, inPlace_);
    else if (const std::optional<QString> reason = commitSynced(*file_))
        fail(*reason);
}

void FileWriter::fail(const QString &reason) const
{
    throw createFailure(path_, reason);
}

std::optional<QString> commitSynced(QSaveFile &file)
{
    const bool flushed = file.flush();
    if (!flushed || ::fsync(file.handle()) != 0) {
        const QString reason = flushed ? qt_error_string(errno) : file.errorString();
        file.cancelWriting(); // commit() would still rename it
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void writeFileBytes(const QString &path, std::initializer_list<QByteArrayView> parts)
{
    FileWriter file(path);
    for (QByteArrayView part : parts)
        file.write(part);
    file.commit();
}

QString inPlaceCopyFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/quillstone");
}

std::optional<QString> makePrivateFolder(const QString &path)
{
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    if (QFileInfo(folder).isDir())
        return std::nullopt;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder) {
        if (std::optional<QString> reason = makePrivateFolder(parent))
            return reason;
    }
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return qt_error_string(errno);
    if (!QFileInfo(folder).isDir())
        return qt_error_string(ENOTDIR);
    return std::nullopt;
}

} // namespace platform
