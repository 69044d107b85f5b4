#pragma once
// Entries that are no regular file, and files too large to read, made at a
// path for the tests of what the readers and writers refuse. The socket
// lives as long as the object.

#include <QFile>
#include <QString>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class SpecialFile {
public:
    // "pipe": a named pipe; "zero": a link to the endless device /dev/zero;
    // "null": a link to /dev/null; "socket": a bound socket; "sparse:N": a
    // file of N bytes that takes no room on disk.
    SpecialFile(const QString &path, const QString &kind)
    {
        const QByteArray native = QFile::encodeName(path);
        if (kind == QLatin1String("pipe")) {
            made_ = ::mkfifo(native.constData(), 0600) == 0;
        } else if (kind == QLatin1String("zero") || kind == QLatin1String("null")) {
            made_ = QFile::link(QStringLiteral("/dev/") + kind, path);
        } else if (kind == QLatin1String("socket")) {
            socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
            made_ = socket_ >= 0 && ::bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        } else if (kind.startsWith(QLatin1String("sparse:"))) {
            QFile file(path);
            made_ = file.open(QIODevice::WriteOnly) && file.resize(kind.mid(7).toLongLong());
        }
    }
    ~SpecialFile()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    SpecialFile(const SpecialFile &) = delete;
    SpecialFile &operator=(const SpecialFile &) = delete;
    bool made() const { return made_; }

private:
    int socket_ = -1;
    bool made_ = false;
};
