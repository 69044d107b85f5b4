#include "markup/filetable.h"

#include "markup/indexfieldnames.h"
#include "markup/tableerror.h"

#include <QFileInfo>
#include <cstring>

namespace markup {

namespace {

// The longest .cpg text read; the names are a few characters.
constexpr qint64 kLongestCpg = 256;

} // namespace

FileTable::FileTable(const QLocale &locale) : format_(locale) {}

void FileTable::setTableName(const QString &path)
{
    path_ = path;
}

void FileTable::open()
{
    const QFileInfo file(path_);
    if (path_.isEmpty() || !file.isFile())
        throw TableError("no table file");
    openIn(std::make_unique<DiskFolder>(file.absolutePath()), file.fileName());
}

void FileTable::openIn(std::unique_ptr<TableFolder> folder, const QString &fileName)
{
    close();
    try {
        file_ = folder->open(fileName);
        if (!file_)
            throw TableError("the table file cannot be opened");
        folder_ = std::move(folder);
        fileName_ = fileName;
        readHeader();
        order_ = ownOrder();
        first();
    } catch (...) {
        close();
        throw;
    }
}

void FileTable::close()
{
    forget();
    file_.reset();
    folder_.reset();
    fileName_.clear();
    fieldNames_.clear();
    codePage_ = TableCodePage();
    recordSize_ = 0;
    order_ = RecordOrder();
    record_.clear();
}

void FileTable::setIndexFieldNames(const QString &names)
{
    if (!isOpen())
        throw TableError("no open table");
    const QStringList asked = splitIndexFieldNames(names);
    std::optional<RecordOrder> order = asked.isEmpty() ? ownOrder() : indexOrder(asked);
    if (!order)
        throw TableError("the table has no index over these fields");
    order_ = std::move(*order);
    first();
}

std::unique_ptr<DatabaseTable> FileTable::part(qint64 from, qint64 to) const
{
    if (!isOpen())
        return nullptr;
    std::unique_ptr<FileTable> copy = emptyCopy();
    copy->openIn(folder_->copy(), fileName_);
    copy->order_ = order_.part(from, to);
    copy->first();
    return copy;
}

void FileTable::first()
{
    order_.first();
    settle();
}

void FileTable::next()
{
    order_.next();
    settle();
}

// Reads the record the order stands on, passing over those to pass over.
void FileTable::settle()
{
    for (; !order_.atEnd() && file_; order_.next()) {
        // Into the same buffer each time: a table of millions of records
        // allocates no buffer per record.
        const char *bytes = viewBytes(*file_, order_.offset(), recordSize_);
        record_.resize(recordSize_);
        std::memcpy(record_.data(), bytes, size_t(recordSize_));
        if (!passedOver())
            return;
    }
    record_.clear();
}

int FileTable::cpgCodePage() const
{
    const QString cpg = fileBeside(*folder_, fileName_, QStringLiteral(".cpg"));
    if (cpg.isEmpty())
        return 0;
    const std::unique_ptr<ByteSource> file = folder_->open(cpg);
    if (!file)
        return 0;
    const qint64 size = qMin(file->size(), kLongestCpg);
    const char *text = file->view(0, size);
    return text ? codePageOfCpgText(QByteArrayView(text, size)) : 0;
}

} // namespace markup
