#pragma once
// The files a table reader reads: the table file and the files beside it
// (memo, index, code page). Readers see them only through these two
// interfaces, so the same reader runs on a folder of the disk and on files
// held in memory (the fuzzing targets, the tests of damaged files).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// A file opened for reading only. Every read names its range; a range that
// does not lie wholly inside the file is an error, never a short read.

namespace markup {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // The n bytes at offset, valid until the next call; null when the range
    // lies outside the file or the read fails.
    virtual const char *view(qint64 offset, qint64 n) = 0;
};

// The bytes at offset; throws TableError when the range lies outside the file.
QByteArray readBytes(ByteSource &source, qint64 offset, qint64 n);
const char *viewBytes(ByteSource &source, qint64 offset, qint64 n);

// One folder's files.
class TableFolder {
public:
    virtual ~TableFolder() = default;
    // The names of the files in the folder.
    virtual QStringList fileNames() const = 0;
    // Opens a file of the folder for reading; null when it cannot be opened.
    virtual std::unique_ptr<ByteSource> open(const QString &fileName) const = 0;
    // The same folder, for another thread.
    virtual std::unique_ptr<TableFolder> copy() const = 0;
};

// The name of the file beside `tableFile` whose name is the table's own name
// with `suffix` instead of its extension (".mb", ".PX"), compared without
// regard to case; empty when there is none.
QString fileBeside(const TableFolder &folder, const QString &tableFile, const QString &suffix);

// A folder of the disk.
class DiskFolder : public TableFolder {
public:
    explicit DiskFolder(const QString &path);
    QStringList fileNames() const override;
    std::unique_ptr<ByteSource> open(const QString &fileName) const override;
    std::unique_ptr<TableFolder> copy() const override;

private:
    QString path_;
};

// Files held in memory, by name.
class MemoryFolder : public TableFolder {
public:
    void add(const QString &fileName, const QByteArray &bytes);
    QStringList fileNames() const override;
    std::unique_ptr<ByteSource> open(const QString &fileName) const override;
    std::unique_ptr<TableFolder> copy() const override;

private:
    QStringList names_;
    QList<QByteArray> files_;
};

} // namespace markup
