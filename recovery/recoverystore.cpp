#include "recovery/recoverystore.h"

#include "platform/filewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>
#include <algorithm>
#include <cerrno>

using namespace platform;

namespace recovery {

namespace {

const QString kLock = QStringLiteral("lock");
const QString kCopySuffix = QStringLiteral(".copy");

std::unique_ptr<QLockFile> lockOf(const QString &folder)
{
    auto lock = std::make_unique<QLockFile>(folder + kLock);
    // A live owner holds its lock however old it is; only a dead one loses it.
    lock->setStaleLockTime(0);
    return lock;
}

QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QLatin1Char('*') + kCopySuffix}, QDir::Files, QDir::Name);
}

// Everything but the lock goes first: a temporary file of a write that
// never finished, too. The lock goes last, with the folder.
void removeFolder(const QString &folder, std::unique_ptr<QLockFile> lock)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != kLock)
            dir.remove(name);
    lock.reset();
    QDir().rmdir(folder);
}

} // namespace

RecoveryStore::RecoveryStore(const QString &folder, const QStringList &otherFolders)
    : folders_(QStringList(folder) + otherFolders)
    , own_(folder + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('/'))
{
    folders_.removeAll(QString()); // a folder the system does not have
}

void RecoveryStore::makeOwnFolder() const
{
    if (ownFolderTried_)
        return;
    ownFolderTried_ = true;
    if (const std::optional<QString> reason = makePrivateFolder(own_)) {
        error_ = QStringLiteral("Cannot create folder \"%1\". %2").arg(QDir::cleanPath(own_), *reason);
        errorReason_ = *reason;
        return;
    }
    lock_ = lockOf(own_);
    if (!lock_->tryLock(0)) {
        errorReason_ = qt_error_string(lock_->error() == QLockFile::PermissionError ? EACCES : EIO);
        error_ = QStringLiteral("Cannot create file \"%1\". %2").arg(own_ + kLock, errorReason_);
        lock_.reset();
    }
}

QString RecoveryStore::error() const
{
    makeOwnFolder();
    return error_;
}

QString RecoveryStore::errorReason() const
{
    makeOwnFolder();
    return errorReason_;
}

RecoveryStore::~RecoveryStore()
{
    releaseLeftCopies();
    if (lock_ && copiesIn(own_).isEmpty())
        removeFolder(own_, std::move(lock_));
}

QString RecoveryStore::newCopyPath()
{
    makeOwnFolder();
    // Padded, so that the names sort in the order the copies were made.
    return own_ + QStringLiteral("%1").arg(++copies_, 6, 10, QLatin1Char('0')) + kCopySuffix;
}

QList<LeftCopy> RecoveryStore::takeLeftCopies()
{
    QList<LeftCopy> found;
    for (const QString &parent : folders_)
        takeLeftCopiesIn(parent, found);
    const auto changed = [](const LeftCopy &c) {
        return c.header && c.header->changed.isValid() ? c.header->changed : c.written;
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const LeftCopy &a, const LeftCopy &b) { return changed(a) < changed(b); });
    return found;
}

void RecoveryStore::takeLeftCopiesIn(const QString &parent, QList<LeftCopy> &found)
{
    for (const QString &name : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = parent + name + QLatin1Char('/');
        if (folder == own_
            || std::any_of(taken_.begin(), taken_.end(), [&](const auto &taken) { return taken.first == folder; }))
            continue;
        // A program makes its folder first and its lock in it next: a folder
        // with neither a lock nor a copy may be one just starting.
        if (!QFileInfo::exists(folder + kLock) && copiesIn(folder).isEmpty())
            continue;
        std::unique_ptr<QLockFile> lock = lockOf(folder);
        if (!lock->tryLock(0))
            continue; // its program is running
        for (const QString &copy : copiesIn(folder)) {
            LeftCopy left;
            left.path = folder + copy;
            const QFileInfo info(left.path);
            left.written = info.lastModified();
            left.size = info.size();
            left.header = readRecoveryHeader(left.path, &left.size);
            found.append(left);
        }
        taken_.emplace_back(folder, std::move(lock));
    }
}

QString RecoveryStore::adopt(const QString &path)
{
    makeOwnFolder();
    if (!lock_)
        return QString();
    const QString target = newCopyPath();
    return QFile::rename(path, target) ? target : QString();
}

void RecoveryStore::discard(const QString &path)
{
    QFile::remove(path);
}

void RecoveryStore::releaseLeftCopies()
{
    for (auto &[folder, lock] : taken_) {
        if (copiesIn(folder).isEmpty())
            removeFolder(folder, std::move(lock));
    }
    taken_.clear();
}

} // namespace recovery
