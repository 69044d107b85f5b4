#pragma once
// A Paradox table (.db, versions 3 to 7) with its blob file (.mb) and its
// indexes: the primary key, and the secondary indexes (.Xnn, .XGn) beside it.
//
// The records come in the order of the chain of data blocks, which for a
// keyed table is the order of its primary key. An index is followed as
// stored: a secondary index's own records, in their chain's order, name the
// table's records by their primary key.

#include "markup/filetable.h"
#include "markup/paradoxheader.h"

namespace markup {

class ParadoxBlobs;

class ParadoxTable : public FileTable {
public:
    explicit ParadoxTable(const QLocale &locale = QLocale::system());
    ~ParadoxTable() override;

    void appendDisplayText(int field, QString &out) override;

protected:
    std::unique_ptr<FileTable> emptyCopy() const override;
    void readHeader() override;
    void forget() override;
    RecordOrder ownOrder() const override;
    std::optional<RecordOrder> indexOrder(const QStringList &fields) override;

private:
    RecordOrder secondaryOrder(ByteSource &indexFile, const paradox::Header &index) const;
    QStringList secondaryIndexFiles() const;

    paradox::Header header_;
    std::unique_ptr<ParadoxBlobs> blobs_;
};

} // namespace markup
