#pragma once
// A Paradox table (.db, versions 3 to 7) with its blob file (.mb) and its
// indexes: the primary key, and the secondary indexes (.Xnn, .XGn) beside it.
//
// The records come in the order of the chain of data blocks, which for a
// keyed table is the order of its primary key. An index is followed as
// stored: a secondary index's own records, in their chain's order, name the
// table's records by their primary key.

#include "markup/displayformat.h"
#include "markup/filetable.h"
#include "markup/paradoxheader.h"
#include "markup/recordorder.h"
#include "markup/tablecodepage.h"

#include <QStringList>

class ParadoxBlobs;

class ParadoxTable : public FileTable {
public:
    explicit ParadoxTable(const QLocale &locale = QLocale::system());
    ~ParadoxTable() override;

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
    void loadRecord();
    RecordOrder ownOrder() const;
    RecordOrder secondaryOrder(ByteSource &indexFile, const paradox::Header &index) const;
    QStringList secondaryIndexFiles() const;

    DisplayFormat format_;
    std::unique_ptr<TableFolder> folder_;
    QString fileName_;
    std::unique_ptr<ByteSource> file_;
    paradox::Header header_;
    TableCodePage codePage_;
    QStringList fieldNames_;
    std::unique_ptr<ParadoxBlobs> blobs_;
    RecordOrder order_;
    QByteArray record_;
};
