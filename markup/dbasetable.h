#pragma once
// A dBASE table (.dbf: dBASE III, IV, 5 and 7, FoxPro, Visual FoxPro) with
// its memo file (.dbt, .fpt) and its indexes (.mdx, .ndx).
//
// The records come in the order of the file; deleted records are left out.
// An index orders them by its key: the records are sorted by the key's
// fields, character fields by their bytes in the table's code page, numbers,
// dates and times by value, ties in the order of the file.

#include "markup/dbaseheader.h"
#include "markup/displayformat.h"
#include "markup/filetable.h"
#include "markup/recordorder.h"
#include "markup/tablecodepage.h"

#include <QStringList>

class DbaseMemo;
struct DbaseIndexKey;

class DbaseTable : public FileTable {
public:
    explicit DbaseTable(const QLocale &locale = QLocale::system());
    ~DbaseTable() override;

    void close() override;
    bool isOpen() const override { return file_ != nullptr; }
    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override { return int(fieldNames_.size()); }
    QString fieldName(int field) const override { return fieldNames_.value(field); }
    void first() override;
    void next() override;
    bool eof() const override { return order_.atEnd(); }
    qint64 recordCount() const override { return order_.size(); }
    void appendDisplayText(int field, QString &out) override;

protected:
    void read(std::unique_ptr<TableFolder> folder, const QString &fileName) override;

private:
    void settle();
    RecordOrder ownOrder() const;
    RecordOrder keyOrder(const DbaseIndexKey &key, const std::vector<int> &fields);
    TableCodePage codePageOf(const TableFolder &folder, const QString &fileName) const;
    std::unique_ptr<DbaseMemo> memoOf(const TableFolder &folder, const QString &fileName) const;

    DisplayFormat format_;
    std::unique_ptr<TableFolder> folder_;
    QString fileName_;
    std::unique_ptr<ByteSource> file_;
    dbase::Header header_;
    std::vector<int> shown_;   // the fields that are not hidden, by their index in header_.fields
    QStringList fieldNames_;
    TableCodePage codePage_;
    std::unique_ptr<DbaseMemo> memo_;
    RecordOrder order_;
    QByteArray record_;
};
