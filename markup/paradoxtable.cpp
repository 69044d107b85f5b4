#include "markup/paradoxtable.h"

#include "markup/indexfieldnames.h"
#include "markup/paradoxblobs.h"
#include "markup/paradoxvalues.h"
#include "markup/tableerror.h"

#include <QHash>

namespace markup {

namespace {

bool isHexDigit(QChar c)
{
    return c.isDigit() || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'));
}

// Secondary indexes are named after the table: .X followed by the field's
// number in two hexadecimal digits, or .XG and one digit for the others.
bool isSecondaryIndexSuffix(const QString &suffix)
{
    if (suffix.size() != 3 || suffix[0].toUpper() != QLatin1Char('X'))
        return false;
    if (suffix[1].toUpper() == QLatin1Char('G'))
        return isHexDigit(suffix[2]);
    return isHexDigit(suffix[1]) && isHexDigit(suffix[2]);
}

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? fileName : fileName.left(dot);
}

int keyLength(const paradox::Header &header, int firstField)
{
    int length = 0;
    for (int i = 0; i < header.primaryKeyFields; ++i)
        length += header.fields[size_t(firstField + i)].length;
    return length;
}

} // namespace

ParadoxTable::ParadoxTable(const QLocale &locale) : FileTable(locale) {}

ParadoxTable::~ParadoxTable() = default;

std::unique_ptr<FileTable> ParadoxTable::emptyCopy() const
{
    return std::make_unique<ParadoxTable>(format_.locale());
}

void ParadoxTable::forget()
{
    blobs_.reset();
    header_ = paradox::Header();
}

void ParadoxTable::readHeader()
{
    header_ = paradox::readHeader(*file_);
    if (header_.fileType != 0 && header_.fileType != 2)
        throw TableError("no Paradox data table");
    const int cpg = cpgCodePage();
    codePage_ = TableCodePage(cpg ? cpg : header_.codePage);
    for (const paradox::Field &field : header_.fields)
        fieldNames_.append(codePage_.decode(field.name));
    recordSize_ = header_.recordSize;
    const QString blobFile = fileBeside(*folder_, fileName_, QStringLiteral(".mb"));
    blobs_ = std::make_unique<ParadoxBlobs>(blobFile.isEmpty() ? nullptr : folder_->open(blobFile));
}

RecordOrder ParadoxTable::ownOrder() const
{
    return RecordOrder::ofRuns(header_.blocks);
}

QStringList ParadoxTable::secondaryIndexFiles() const
{
    QStringList files;
    const QString base = baseName(fileName_);
    for (const QString &name : folder_->fileNames()) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.left(dot).compare(base, Qt::CaseInsensitive) == 0
            && isSecondaryIndexSuffix(name.mid(dot + 1)))
            files.append(name);
    }
    files.sort();
    return files;
}

std::optional<RecordOrder> ParadoxTable::indexOrder(const QStringList &fields)
{
    if (!paradox::isKeyedTable(header_))
        return std::nullopt;
    if (sameFieldNames(fields, fieldNames_.mid(0, header_.primaryKeyFields)))
        return ownOrder();
    for (const QString &name : secondaryIndexFiles()) {
        std::unique_ptr<ByteSource> file = folder_->open(name);
        if (!file)
            continue;
        paradox::Header index;
        try {
            index = paradox::readHeader(*file);
        } catch (const TableError &) {
            continue; // not an index of ours; another file may be the one
        }
        // The indexed fields, then the table's primary key, then a block number.
        const int indexed = int(index.fields.size()) - header_.primaryKeyFields - 1;
        if (index.fileType < 3 || indexed < 1)
            continue;
        QStringList indexedNames;
        for (int i = 0; i < indexed; ++i)
            indexedNames.append(codePage_.decode(index.fields[size_t(i)].name));
        if (sameFieldNames(fields, indexedNames))
            return secondaryOrder(*file, index);
    }
    return std::nullopt;
}

RecordOrder ParadoxTable::secondaryOrder(ByteSource &indexFile, const paradox::Header &index) const
{
    const int indexed = int(index.fields.size()) - header_.primaryKeyFields - 1;
    for (int i = 0; i < header_.primaryKeyFields; ++i) {
        const paradox::Field &ours = header_.fields[size_t(i)];
        const paradox::Field &theirs = index.fields[size_t(indexed + i)];
        if (ours.type != theirs.type || ours.length != theirs.length)
            throw TableError("the index's key is not the table's");
    }
    const int keyBytes = keyLength(header_, 0);
    const int keyAt = index.fields[size_t(indexed)].offset;

    // The primary key comes first in each record, and is unique.
    QHash<QByteArray, qint64> byKey;
    const std::vector<qint64> records = ownOrder().offsets();
    byKey.reserve(qsizetype(records.size()));
    for (qint64 at : records)
        byKey.insert(QByteArray(viewBytes(*file_, at, keyBytes), keyBytes), at);

    RecordOrder entries = RecordOrder::ofRuns(index.blocks);
    if (entries.size() != qint64(records.size()))
        throw TableError("the index does not hold every record of the table");
    std::vector<qint64> order;
    order.reserve(records.size());
    for (entries.first(); !entries.atEnd(); entries.next()) {
        const char *entry = viewBytes(indexFile, entries.offset() + keyAt, keyBytes);
        // Each record once: a key named twice, or not at all, is a stale index.
        const auto found = byKey.find(QByteArray::fromRawData(entry, keyBytes));
        if (found == byKey.end())
            throw TableError("the index names a record the table lacks");
        order.push_back(*found);
        byKey.erase(found);
    }
    return RecordOrder::ofOffsets(std::move(order));
}

void ParadoxTable::appendDisplayText(int field, QString &out)
{
    if (order_.atEnd() || field < 0 || field >= fieldCount())
        return;
    const paradox::Field &f = header_.fields[size_t(field)];
    paradox::appendDisplayText(out, f, record_.constData() + f.offset, *blobs_, codePage_, format_);
}

} // namespace markup
