#pragma once
// Files as bytes and as lists of lines. Reading and writing errors become a
// FileError whose message names the file and the system's reason. Writes go
// through a temporary file and a rename, so a failed write leaves the old file
// whole.

#include "platform/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Every byte of the file; a missing file is an error too.
QByteArray readFileBytes(const QString &path);

// Creates or replaces a file piece by piece. Nothing changes on disk until
// commit(); a writer dropped before it leaves the old file as it was.
class FileWriter {
public:
    explicit FileWriter(const QString &path);
    void write(QByteArrayView bytes);
    void commit();

private:
    [[noreturn]] void fail();

    QString path_;
    QSaveFile file_;
};

// Creates or replaces the file with the parts, one after the other.
void writeFileBytes(const QString &path, std::initializer_list<QByteArrayView> parts);

struct TextFileLines {
    QStringList lines;
    codepage::CodePage codePage = codepage::CodePage::Utf8;
};

// A list file, an inserted file or a template: read in the code page its bytes
// show, split at CR LF, CR or LF, and ended by a zero byte.
TextFileLines readTextFileLines(const QString &path);
// Every entry followed by CR LF, the last one included, in the code page
// given; when it cannot hold every character, in UTF-8. Returns the code
// page written.
codepage::CodePage writeListFile(const QString &path, const QStringList &entries, codepage::CodePage page);
