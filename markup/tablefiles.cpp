#include "markup/tablefiles.h"

#include "markup/tableerror.h"

#include <QDir>
#include <QFile>

namespace markup {

namespace {

// Reads through a window of the file, so walking records one by one costs a
// system call per window rather than per record.
class FileSource : public ByteSource {
public:
    explicit FileSource(const QString &path) : file_(path) {}

    bool open()
    {
        if (!file_.open(QIODevice::ReadOnly))
            return false;
        size_ = file_.size();
        return true;
    }

    qint64 size() const override { return size_; }

    const char *view(qint64 offset, qint64 n) override
    {
        if (offset < 0 || n < 0 || offset > size_ || n > size_ - offset)
            return nullptr;
        if (offset >= windowStart_ && offset + n <= windowStart_ + window_.size())
            return window_.constData() + (offset - windowStart_);
        const qint64 length = qMin(size_ - offset, qMax(n, kWindow));
        window_.resize(length);
        windowStart_ = offset;
        if (!file_.seek(offset) || file_.read(window_.data(), length) != length) {
            window_.clear();
            return nullptr;
        }
        return window_.constData();
    }

private:
    static constexpr qint64 kWindow = 256 * 1024;
    QFile file_;
    qint64 size_ = 0;
    QByteArray window_;
    qint64 windowStart_ = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 size() const override { return bytes_.size(); }
    const char *view(qint64 offset, qint64 n) override
    {
        if (offset < 0 || n < 0 || offset > bytes_.size() || n > bytes_.size() - offset)
            return nullptr;
        return bytes_.constData() + offset;
    }

private:
    QByteArray bytes_;
};

} // namespace

const char *viewBytes(ByteSource &source, qint64 offset, qint64 n)
{
    const char *bytes = source.view(offset, n);
    if (!bytes)
        throw TableError("a read outside the file");
    return bytes;
}

QByteArray readBytes(ByteSource &source, qint64 offset, qint64 n)
{
    return QByteArray(viewBytes(source, offset, n), n);
}

QString fileBeside(const TableFolder &folder, const QString &tableFile, const QString &suffix)
{
    const qsizetype dot = tableFile.lastIndexOf(QLatin1Char('.'));
    const QString wanted = (dot < 0 ? tableFile : tableFile.left(dot)) + suffix;
    for (const QString &name : folder.fileNames())
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}

DiskFolder::DiskFolder(const QString &path) : path_(path) {}

QStringList DiskFolder::fileNames() const
{
    return QDir(path_).entryList(QDir::Files | QDir::Hidden);
}

std::unique_ptr<ByteSource> DiskFolder::open(const QString &fileName) const
{
    auto source = std::make_unique<FileSource>(QDir(path_).filePath(fileName));
    if (!source->open())
        return nullptr;
    return source;
}

std::unique_ptr<TableFolder> DiskFolder::copy() const
{
    return std::make_unique<DiskFolder>(path_);
}

void MemoryFolder::add(const QString &fileName, const QByteArray &bytes)
{
    names_.append(fileName);
    files_.append(bytes);
}

QStringList MemoryFolder::fileNames() const
{
    return names_;
}

std::unique_ptr<ByteSource> MemoryFolder::open(const QString &fileName) const
{
    const qsizetype i = names_.indexOf(fileName);
    if (i < 0)
        return nullptr;
    return std::make_unique<MemorySource>(files_[i]);
}

std::unique_ptr<TableFolder> MemoryFolder::copy() const
{
    return std::make_unique<MemoryFolder>(*this);
}

} // namespace markup
