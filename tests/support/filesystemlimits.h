#pragma once
// Limits that make reads and writes fail the way they fail on a person's
// machine, without touching the rest of the system: a tiny filesystem that
// fills up, a folder that takes no new files while its files stay writable,
// file permissions that bind even root, and a limit on the size of the files
// this process writes. Each says whether it could be made here, so that a test
// can skip where it cannot (mounting needs root).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <linux/securebits.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// A tmpfs of `bytes` mounted on the folder until the object goes.
class SmallFilesystem {
public:
    SmallFilesystem(const QString &folder, qint64 bytes)
        : folder_(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", folder_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallFilesystem()
    {
        if (mounted_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }

private:
    QByteArray folder_;
    bool mounted_ = false;
};

// Takes new entries away from a folder: by its permissions, or for root
// (whom permissions do not bind) by the immutable attribute, which leaves
// the files in it writable.
class FolderWithoutNewFiles {
public:
    explicit FolderWithoutNewFiles(const QString &folder)
        : folder_(folder)
    {
        if (geteuid() != 0) {
            ::chmod(QFile::encodeName(folder).constData(), 0555);
            changedMode_ = true;
        } else if (const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY); fd >= 0) {
            int flags = 0;
            if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            ::close(fd);
        }
        QFile probe(folder + QStringLiteral("/probe"));
        refuses_ = !probe.open(QIODevice::WriteOnly);
        if (!refuses_)
            probe.remove();
    }
    ~FolderWithoutNewFiles()
    {
        if (changedMode_)
            ::chmod(QFile::encodeName(folder_).constData(), 0755);
        if (immutable_) {
            const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
        }
    }
    // False where neither way works (a filesystem without the attribute).
    bool refusesNewFiles() const { return refuses_; }

private:
    QString folder_;
    bool changedMode_ = false;
    bool immutable_ = false;
    bool refuses_ = false;
};

// Makes file permissions bind this thread while the object lives, as they bind
// a person's account: for root (CI runs as root) by setting aside the two
// capabilities that pass over them. The files stay root's own, so the owner's
// bits are the ones that count.
class PermissionsBind {
public:
    PermissionsBind()
    {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        if (::syscall(SYS_capget, &header_, old_) != 0)
            return;
        // access(), which Qt asks whether a file is writable, judges root by
        // its permitted capabilities unless this bit says otherwise.
        oldBits_ = ::prctl(PR_GET_SECUREBITS);
        if (oldBits_ < 0 || ::prctl(PR_SET_SECUREBITS, oldBits_ | SECBIT_NO_SETUID_FIXUP) != 0)
            return;
        __user_cap_data_struct bound[2] = {old_[0], old_[1]};
        bound[0].effective &= ~(1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH);
        changed_ = true;
        ok_ = ::syscall(SYS_capset, &header_, bound) == 0;
    }
    ~PermissionsBind()
    {
        if (!changed_)
            return;
        ::syscall(SYS_capset, &header_, old_);
        ::prctl(PR_SET_SECUREBITS, oldBits_);
    }
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct old_[2]{};
    int oldBits_ = 0;
    bool changed_ = false;
    bool ok_ = false;
};

// Keeps files of this process below a size while it lives, so that a write
// beyond it fails with "File too large" (as root, permissions stop nothing).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

// Lets this process's address space grow by at most `bytes` beyond its size
// now, so that a large allocation fails as it does when memory runs out.
class AddressSpaceLimit {
public:
    explicit AddressSpaceLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_AS, &old_);
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (!line.startsWith("VmSize:"))
                continue;
            rlimit limit = old_;
            limit.rlim_cur = rlim_t(line.mid(7).trimmed().split(' ').value(0).toLongLong()) * 1024 + bytes;
            ok_ = setrlimit(RLIMIT_AS, &limit) == 0;
        }
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    bool ok_ = false;
};
