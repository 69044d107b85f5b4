#pragma once
// What tells that a file changed on disk since it was looked at: its size,
// its modification time and the inode it is (a program that saves through a
// new file and a rename gives the name another inode, whatever its size and
// time).

#include <QString>
#include <QtGlobal>

namespace platform {

struct FileStamp {
    bool exists = false; // nothing else counts when there is no file
    qint64 size = 0;
    qint64 modifiedNs = 0; // since the epoch
    quint64 device = 0;
    quint64 inode = 0;

    // The entry at the path now, links followed.
    static FileStamp of(const QString &path);
    // The file open on the descriptor.
    static FileStamp ofDescriptor(int descriptor);

    bool operator==(const FileStamp &other) const;
    bool operator!=(const FileStamp &other) const { return !(*this == other); }
};

} // namespace platform
