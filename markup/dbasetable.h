#pragma once
// A dBASE table (.dbf: dBASE III, IV, 5 and 7, FoxPro, Visual FoxPro) with
// its memo file (.dbt, .fpt) and its indexes (.mdx, .ndx).
//
// The records come in the order of the file; deleted records are left out.
// An index orders them by its key: the records are sorted by the key's
// fields, character fields by their bytes in the table's code page, numbers,
// dates and times by value, ties in the order of the file.

#include "markup/dbaseheader.h"
#include "markup/filetable.h"

namespace markup {

class DbaseMemo;
struct DbaseIndexKey;

class DbaseTable : public FileTable {
public:
    explicit DbaseTable(const QLocale &locale = QLocale::system());
    ~DbaseTable() override;

    void appendDisplayText(int field, QString &out) override;

protected:
    std::unique_ptr<FileTable> emptyCopy() const override;
    void readHeader() override;
    void forget() override;
    RecordOrder ownOrder() const override;
    std::optional<RecordOrder> indexOrder(const QStringList &fields) override;
    bool passedOver() const override;

private:
    RecordOrder keyOrder(const DbaseIndexKey &key, const std::vector<int> &fields);
    std::unique_ptr<DbaseMemo> memoFile() const;
    TableCodePage guessedCodePage() const;

    dbase::Header header_;
    std::vector<int> shown_; // the fields that are not hidden, by their index in header_.fields
    std::unique_ptr<DbaseMemo> memo_;
};

} // namespace markup
