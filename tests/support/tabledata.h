#pragma once
// The real tables written by other programs (dBASE, FoxPro, Paradox and the
// writers of other reader libraries). They are kept beside the repository,
// each folder with its source's licence; a test copies what it reads into a
// temporary folder first. CMake finds the folder (QS_TABLE_DATA).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace tabledata {

inline QString folder()
{
    return QStringLiteral(QS_TABLE_DATA);
}

// Copies files given relative to the data folder into `target`, under their
// own names; false when one of them is not there.
inline bool copy(const QStringList &files, const QString &target)
{
    for (const QString &file : files) {
        const QString to = QDir(target).filePath(QFileInfo(file).fileName());
        QFile::remove(to);
        if (!QFile::copy(QDir(folder()).filePath(file), to))
            return false;
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

} // namespace tabledata

// Skips a test whose real tables are not on this machine.
#define REQUIRE_TABLE_DATA()                                                                       \
    do {                                                                                           \
        if (tabledata::folder().isEmpty())                                                         \
            QSKIP("The real tables written by other programs are not beside the repository");      \
    } while (false)
