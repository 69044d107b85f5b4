#pragma once
// A table of a CSV file (.csv, .tsv, .txt): its first record names the
// fields, each further record is a row, every field's text shown as it
// stands (an empty one is a null). The index field names are header fields
// to sort by, ascending and stable, nulls first: a field all of whose values
// are numbers (in the C locale or the table's) by value, any other as text
// in the table's locale.

#include "markup/csvrecords.h"
#include "markup/databasetable.h"

#include <QLocale>
#include <QStringList>
#include <memory>
#include <vector>

namespace markup {

class CsvTable : public DatabaseTable {
public:
    explicit CsvTable(const QLocale &locale = QLocale::system());

    void close() override;
    void setTableName(const QString &path) override;
    // Throws GeneratedTooLarge for a file larger than any text it could make.
    void open() override;
    // The same for the bytes of a file of that name (its extension tells a
    // .tsv file).
    void openBytes(QByteArray bytes, const QString &fileName);
    bool isOpen() const override { return records_ != nullptr; }
    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override { return int(names_.size()); }
    QString fieldName(int field) const override { return names_.value(field); }
    void first() override { at_ = 0; }
    void next() override;
    bool eof() const override { return at_ >= qint64(order_.size()); }
    qint64 recordCount() const override { return qint64(order_.size()); }
    void appendDisplayText(int field, QString &out) override;
    std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const override;

private:
    std::vector<qint32> ownOrder() const;
    std::vector<qint32> sortedOrder(const std::vector<int> &fields) const;

    QLocale locale_;
    QString path_;
    std::shared_ptr<const CsvRecords> records_; // the header first; shared with the parts
    QStringList names_;
    std::vector<qint32> order_; // the records walked, by their number in records_
    qint64 at_ = 0;
};

} // namespace markup
