#include "markup/dbasetable.h"

#include "markup/dbaseindex.h"
#include "markup/dbasekeys.h"
#include "markup/dbasememo.h"
#include "markup/dbasevalues.h"
#include "markup/indexfieldnames.h"
#include "markup/tableerror.h"

#include <algorithm>

namespace {

constexpr char kDeleted = '*';
constexpr qint64 kLongestCpg = 256;

bool usesFpt(const dbase::Header &header)
{
    return header.flavour == dbase::Flavour::VisualFoxPro || header.version == 0xF5 || header.version == 0xFB;
}

} // namespace

DbaseTable::DbaseTable(const QLocale &locale) : format_(locale) {}

DbaseTable::~DbaseTable() = default;

void DbaseTable::close()
{
    memo_.reset();
    file_.reset();
    folder_.reset();
    fileName_.clear();
    header_ = dbase::Header();
    shown_.clear();
    fieldNames_.clear();
    order_ = RecordOrder();
    record_.clear();
}

TableCodePage DbaseTable::codePageOf(const TableFolder &folder, const QString &fileName) const
{
    const QString cpg = fileBeside(folder, fileName, QStringLiteral(".cpg"));
    if (!cpg.isEmpty())
        if (std::unique_ptr<ByteSource> file = folder.open(cpg))
            if (const char *text = file->view(0, qMin(file->size(), kLongestCpg)))
                if (const int number = codePageOfCpgText(QByteArrayView(text, qMin(file->size(), kLongestCpg))))
                    return TableCodePage(number);
    return TableCodePage(codePageOfLanguageDriver(header_.languageDriver));
}

std::unique_ptr<DbaseMemo> DbaseTable::memoOf(const TableFolder &folder, const QString &fileName) const
{
    const QString fpt = fileBeside(folder, fileName, QStringLiteral(".fpt"));
    const QString dbt = fileBeside(folder, fileName, QStringLiteral(".dbt"));
    if (!fpt.isEmpty() && (usesFpt(header_) || dbt.isEmpty()))
        return std::make_unique<DbaseMemo>(folder.open(fpt), DbaseMemo::Kind::FoxPro);
    const DbaseMemo::Kind kind = header_.version == 0x83 ? DbaseMemo::Kind::DBaseIII : DbaseMemo::Kind::DBaseIV;
    return std::make_unique<DbaseMemo>(dbt.isEmpty() ? nullptr : folder.open(dbt), kind);
}

void DbaseTable::read(std::unique_ptr<TableFolder> folder, const QString &fileName)
{
    std::unique_ptr<ByteSource> file = folder->open(fileName);
    if (!file)
        throw TableError("the table file cannot be opened");
    header_ = dbase::readHeader(*file);
    codePage_ = codePageOf(*folder, fileName);
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        if (header_.fields[i].hidden)
            continue;
        shown_.push_back(int(i));
        fieldNames_.append(codePage_.decode(header_.fields[i].name));
    }
    memo_ = memoOf(*folder, fileName);
    file_ = std::move(file);
    folder_ = std::move(folder);
    fileName_ = fileName;
    order_ = ownOrder();
    first();
}

RecordOrder DbaseTable::ownOrder() const
{
    return RecordOrder::ofRuns({{header_.headerLength, header_.recordCount, header_.recordLength}});
}

void DbaseTable::setIndexFieldNames(const QString &names)
{
    if (!isOpen())
        throw TableError("no open table");
    const QStringList asked = splitIndexFieldNames(names);
    if (asked.isEmpty()) {
        order_ = ownOrder();
        first();
        return;
    }
    for (const DbaseIndexKey &key : dbaseIndexKeys(*folder_, fileName_)) {
        if (!sameFieldNames(asked, key.fields))
            continue;
        std::vector<int> fields;
        for (const QString &name : key.fields) {
            for (int shown = 0; shown < fieldCount(); ++shown) {
                const int field = shown_[size_t(shown)];
                if (fieldNames_[shown].compare(name, Qt::CaseInsensitive) == 0
                    && dbase::isKeyField(header_, header_.fields[size_t(field)])) {
                    fields.push_back(field);
                    break;
                }
            }
        }
        if (fields.size() != size_t(key.fields.size()))
            continue;   // an index of another table in the same folder
        order_ = keyOrder(key, fields);
        first();
        return;
    }
    throw TableError("the table has no index over these fields");
}

RecordOrder DbaseTable::keyOrder(const DbaseIndexKey &key, const std::vector<int> &fields)
{
    struct Entry {
        QByteArray key;
        qint64 offset;
    };
    std::vector<Entry> entries;
    RecordOrder all = ownOrder();
    for (all.first(); !all.atEnd(); all.next()) {
        const char *record = viewBytes(*file_, all.offset(), header_.recordLength);
        if (record[0] == kDeleted)
            continue;
        Entry entry{QByteArray(), all.offset()};
        for (int field : fields)
            dbase::appendKey(header_, header_.fields[size_t(field)], record, entry.key);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        return key.descending ? b.key < a.key : a.key < b.key;
    });
    std::vector<qint64> offsets;
    offsets.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (!key.unique || i == 0 || entries[i].key != entries[i - 1].key)
            offsets.push_back(entries[i].offset);
    return RecordOrder::ofOffsets(std::move(offsets));
}

void DbaseTable::first()
{
    order_.first();
    settle();
}

void DbaseTable::next()
{
    order_.next();
    settle();
}

// Reads the record the order stands on, passing over deleted ones.
void DbaseTable::settle()
{
    record_.clear();
    for (; !order_.atEnd() && file_; order_.next()) {
        record_ = readBytes(*file_, order_.offset(), header_.recordLength);
        if (record_[0] != kDeleted)
            return;
    }
    record_.clear();
}

void DbaseTable::appendDisplayText(int field, QString &out)
{
    if (order_.atEnd() || field < 0 || field >= fieldCount())
        return;
    dbase::appendDisplayText(out, header_, header_.fields[size_t(shown_[size_t(field)])], record_.constData(),
                             *memo_, codePage_, format_);
}
