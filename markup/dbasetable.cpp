#include "markup/dbasetable.h"

#include "markup/dbaseindex.h"
#include "markup/dbasekeys.h"
#include "markup/dbasememo.h"
#include "markup/dbasevalues.h"
#include "markup/indexfieldnames.h"
#include "markup/tableerror.h"

#include <algorithm>

namespace markup {

namespace {

constexpr char kDeleted = '*';
// The records whose texts choose the code page of a table that names none.
constexpr qint64 kGuessRecords = 1000;

// Every record starts with its deletion flag: a blank, or a zero byte as
// some writers leave it, for a live one. Anything else means the records do
// not start where the header says, and every cell would be read shifted.
bool isDeleted(const char *record)
{
    switch (record[0]) {
    case kDeleted:
        return true;
    case ' ':
    case '\0':
        return false;
    default:
        throw TableError("a record that does not start with its deletion flag");
    }
}

bool usesFpt(const dbase::Header &header)
{
    return header.flavour == dbase::Flavour::VisualFoxPro || header.version == 0xF5 || header.version == 0xFB;
}

} // namespace

DbaseTable::DbaseTable(const QLocale &locale) : FileTable(locale) {}

DbaseTable::~DbaseTable() = default;

std::unique_ptr<FileTable> DbaseTable::emptyCopy() const
{
    return std::make_unique<DbaseTable>(format_.locale());
}

void DbaseTable::forget()
{
    memo_.reset();
    header_ = dbase::Header();
    shown_.clear();
}

std::unique_ptr<DbaseMemo> DbaseTable::memoFile() const
{
    const QString fpt = fileBeside(*folder_, fileName_, QStringLiteral(".fpt"));
    const QString dbt = fileBeside(*folder_, fileName_, QStringLiteral(".dbt"));
    if (!fpt.isEmpty() && (usesFpt(header_) || dbt.isEmpty()))
        return std::make_unique<DbaseMemo>(folder_->open(fpt), DbaseMemo::Kind::FoxPro);
    const DbaseMemo::Kind kind = header_.version == 0x83 ? DbaseMemo::Kind::DBaseIII : DbaseMemo::Kind::DBaseIV;
    return std::make_unique<DbaseMemo>(dbt.isEmpty() ? nullptr : folder_->open(dbt), kind);
}

void DbaseTable::readHeader()
{
    header_ = dbase::readHeader(*file_);
    const int cpg = cpgCodePage();
    codePage_ = TableCodePage(cpg ? cpg : codePageOfLanguageDriver(header_.languageDriver));
    if (codePage_.number() == 0)
        codePage_ = guessedCodePage();
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        if (header_.fields[i].hidden)
            continue;
        shown_.push_back(int(i));
        fieldNames_.append(codePage_.decode(header_.fields[i].name));
    }
    recordSize_ = header_.recordLength;
    memo_ = memoFile();
}

// One code page for the whole table, from the character fields of its first
// records: decided cell by cell, a few cells of a Windows-1251 table that
// happen to be valid UTF-8 would come out garbled.
TableCodePage DbaseTable::guessedCodePage() const
{
    CodePageGuess guess;
    const qint64 records = qMin(header_.recordCount, kGuessRecords);
    for (qint64 r = 0; r < records; ++r) {
        const char *record = viewBytes(*file_, header_.headerLength + r * header_.recordLength, header_.recordLength);
        for (const dbase::Field &field : header_.fields)
            if (field.type == 'C')
                guess.add(QByteArrayView(record + field.offset, field.length));
    }
    return guess.result();
}

RecordOrder DbaseTable::ownOrder() const
{
    return RecordOrder::ofRuns({{header_.headerLength, header_.recordCount, header_.recordLength}});
}

std::optional<RecordOrder> DbaseTable::indexOrder(const QStringList &asked)
{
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
        if (fields.size() == size_t(key.fields.size()))
            return keyOrder(key, fields);
        // Otherwise an index of another table in the same folder.
    }
    return std::nullopt;
}

bool DbaseTable::passedOver() const
{
    return isDeleted(record_.constData());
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
        if (isDeleted(record))
            continue;
        Entry entry{QByteArray(), all.offset()};
        for (int field : fields)
            dbase::appendKey(header_, header_.fields[size_t(field)], record, entry.key);
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const Entry &a, const Entry &b) { return key.descending ? b.key < a.key : a.key < b.key; });
    std::vector<qint64> offsets;
    offsets.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        if (!key.unique || i == 0 || entries[i].key != entries[i - 1].key)
            offsets.push_back(entries[i].offset);
    return RecordOrder::ofOffsets(std::move(offsets));
}

void DbaseTable::appendDisplayText(int field, QString &out)
{
    if (order_.atEnd() || field < 0 || field >= fieldCount())
        return;
    dbase::appendDisplayText(out, header_, header_.fields[size_t(shown_[size_t(field)])], record_.constData(), *memo_,
                             codePage_, format_);
}

} // namespace markup
