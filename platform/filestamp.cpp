#include "platform/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

namespace {

FileStamp stampOf(const struct stat &st)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

} // namespace

FileStamp FileStamp::of(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? stampOf(st) : FileStamp();
}

FileStamp FileStamp::ofDescriptor(int descriptor)
{
    struct stat st;
    return ::fstat(descriptor, &st) == 0 ? stampOf(st) : FileStamp();
}

bool FileStamp::operator==(const FileStamp &other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    return size == other.size && modifiedNs == other.modifiedNs && device == other.device && inode == other.inode;
}

} // namespace platform
