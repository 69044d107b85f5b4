#pragma once
// The journal's folders: one for each running program, named at random and
// locked while the program runs, holding that program's copies. A folder
// whose lock has no live owner was left by a program that ended with
// unsaved documents (Exit, a confirmed close of the frame, a crash); its
// copies are offered back, and only then taken over or removed. A second
// program running at the same time never touches the first one's folder.

#include "recovery/recoverycopy.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLockFile;

namespace recovery {

// A copy found in the folder of a program no longer running.
struct LeftCopy {
    QString path;
    std::optional<RecoveryCopy> header; // the text left out; none when damaged
    qint64 size = 0;                    // of the text, or of the file when damaged
    QDateTime written;                  // when the file was written
};

class RecoveryStore {
public:
    // Names this program's own folder inside folder; it is made and locked
    // when first needed (a copy's name, the error asked), which a start does
    // only once its window is on its way to the screen. Left copies are
    // looked for there and in the other folders, where a program that could
    // not write its journal at its end may have left them.
    explicit RecoveryStore(const QString &folder, const QStringList &otherFolders = {});
    // Unlocks; the own folder goes when it holds no copy.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // Why the own folder could not be made or locked; empty when it was.
    QString error() const;
    // The system's reason alone.
    QString errorReason() const;
    // This program's own folder, made or not.
    QString ownFolder() const { return QDir::cleanPath(own_); }
    // A name for one more copy in the own folder.
    QString newCopyPath();

    // The copies of programs no longer running, the oldest change first.
    // Their folders stay locked by this store until releaseLeftCopies().
    QList<LeftCopy> takeLeftCopies();
    // Moves a left copy into the own folder: its new path, or empty when it
    // could not be moved.
    QString adopt(const QString &path);
    void discard(const QString &path);
    // Removes the folders taken that no longer hold a copy, unlocks the rest.
    void releaseLeftCopies();

private:
    // Once: making the folder and its lock writes to the disk and waits for it.
    void makeOwnFolder() const;
    void takeLeftCopiesIn(const QString &parent, QList<LeftCopy> &found);

    QStringList folders_; // where left copies are looked for
    QString own_;
    // Made when first asked for, by const questions too.
    mutable bool ownFolderTried_ = false;
    mutable QString error_;
    mutable QString errorReason_;
    mutable std::unique_ptr<QLockFile> lock_;
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> taken_;
    int copies_ = 0;
};

} // namespace recovery
