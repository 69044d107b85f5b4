#pragma once
// Creating and replacing files without losing the old one. A file is written
// to a temporary file beside it and renamed over it, so a failure leaves the
// old file whole. Two kinds of file are written in place instead: one whose
// folder takes no new files (a shared folder whose pages are writable while
// the folder is not), and one with further names (hard links), which must
// all see the new text. Before writing in place the old bytes are copied to
// the user's cache folder and the filesystem's free room is checked; the copy
// is removed once the write has succeeded or was refused for want of room, and a write that failed part of
// the way throws a PartialWriteError naming it. Other failures throw a
// FileError naming the file and the system's reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

class QSaveFile;

namespace platform {

// Creates or replaces a file piece by piece. Nothing changes on disk until
// commit(); a writer dropped before it leaves the old file as it was. Pipes,
// devices and sockets are refused, never replaced.
class FileWriter {
public:
    explicit FileWriter(const QString &path);
    ~FileWriter();
    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail(const QString &reason) const;

    QString path_;
    std::unique_ptr<QSaveFile> file_; // null when the file is written in place
    QByteArray inPlace_;              // what commit() writes in place
};

// QSaveFile::commit() once the bytes are on disk. commit() syncs too but
// takes no notice when the sync fails, and on a network filesystem a full
// disk or an exceeded quota often shows only there. Gives the system's
// reason when the file cannot be committed; its temporary file then goes
// and the old file stays as it was.
std::optional<QString> commitSynced(QSaveFile &file);

// Creates or replaces the file with the parts, one after the other.
void writeFileBytes(const QString &path, std::initializer_list<QByteArrayView> parts);

// Where the copies of files being written in place are kept.
QString inPlaceCopyFolder();

// Makes the folder and the folders above it that are missing, the new ones
// open to their owner alone. The system's reason when it cannot; nullopt
// once the folder is there.
std::optional<QString> makePrivateFolder(const QString &path);

} // namespace platform
