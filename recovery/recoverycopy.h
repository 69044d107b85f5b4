#pragma once
// A recovery copy: what it takes to open an unsaved document again as it was.
// Its file holds a first line naming the format, "key=value" lines, an empty
// line and then the text. The header gives the text's length and CRC-32, so a
// truncated or damaged copy is told apart from a sound one.

#include "document/file/documentfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <optional>

namespace recovery {

struct RecoveryCopy {
    QString caption;
    QString documentPath;
    // Where Save writes the document, as a full path; empty when Save asks
    // for a name (a new document, a window whose file did not load).
    QString file;
    // The window's file did not load: it has no claim on that file.
    bool notLoaded = false;
    document::DocumentFormat format;
    int caretLine = 1; // both counted from 1
    int caretColumn = 1;
    bool modified = false;
    // An empty text holding one empty line, which is saved as one line break.
    bool oneEmptyLine = false;
    QDateTime changed; // the last change of the text
    // The file as it was when the copy was taken; -1 when there was none.
    qint64 fileSize = -1;
    QDateTime fileModified;
    // The editor's bytes: UTF-8, lines joined by LF.
    QByteArray text;

    // Sets fileSize and fileModified from the file as it is now.
    void noteFile();
    // Whether the file is no longer what it was when the copy was taken.
    bool fileChangedSince() const;
    // A document that has never had a file: it takes a new caption.
    bool isNewDocument() const { return file.isEmpty() && !notLoaded; }
};

// The header, its closing empty line included; the text follows it.
QByteArray recoveryHeader(const RecoveryCopy &copy);
// A whole copy file's bytes; nullopt when they are not a sound copy.
std::optional<RecoveryCopy> decodeRecoveryCopy(QByteArray bytes);

// Reads only the header (the text stays empty) and checks the file's size
// against it; *textSize gets the size of the text. nullopt for a copy that
// cannot be read or is damaged.
std::optional<RecoveryCopy> readRecoveryHeader(const QString &path, qint64 *textSize);
// The whole copy, its checksum checked; nullopt when damaged or unreadable.
std::optional<RecoveryCopy> readRecoveryCopy(const QString &path);
// Through a temporary file and a rename, so the old copy stays whole until
// the new one is. Throws FileError.
void writeRecoveryCopy(const QString &path, const RecoveryCopy &copy);

} // namespace recovery
