#pragma once
// What the Paradox and dBASE tables share: the table is named by the path of
// its file, opening it reads the files of that file's folder (or of files
// held in memory, openIn), and its records are walked in an order of file
// offsets, the table's own or an index's. Each format reads its header,
// knows its indexes and shows its values.

#include "markup/databasetable.h"
#include "markup/displayformat.h"
#include "markup/recordorder.h"
#include "markup/tablecodepage.h"
#include "markup/tablefiles.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace markup {

class FileTable : public DatabaseTable {
public:
    void setTableName(const QString &path) override;
    // Closes what is open, then opens the named table; a table that cannot be
    // opened leaves the object closed.
    void open() override;
    // The same for a table file of a folder.
    void openIn(std::unique_ptr<TableFolder> folder, const QString &fileName);
    void close() override;
    bool isOpen() const override { return file_ != nullptr; }

    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override { return int(fieldNames_.size()); }
    QString fieldName(int field) const override { return fieldNames_.value(field); }
    void first() override;
    void next() override;
    bool eof() const override { return order_.atEnd(); }
    qint64 recordCount() const override { return order_.size(); }
    std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const override;

protected:
    explicit FileTable(const QLocale &locale);

    // A closed table of the same format and locale.
    virtual std::unique_ptr<FileTable> emptyCopy() const = 0;

    // Reads the table's header from file_ and sets fieldNames_, codePage_
    // and recordSize_; the files stand ready. Throws TableError.
    virtual void readHeader() = 0;
    // Forgets what readHeader() and the format learnt.
    virtual void forget() = 0;
    virtual RecordOrder ownOrder() const = 0;
    // The order of the table's index over exactly these fields (matched
    // without regard to case); nullopt when it has none. Throws TableError
    // for an index that does not fit its table.
    virtual std::optional<RecordOrder> indexOrder(const QStringList &fields) = 0;
    // Whether the record in record_ is one to pass over (deleted). Throws
    // TableError for a record that is none of the format's.
    virtual bool passedOver() const { return false; }
    // The code page a .cpg file beside the table names, which wins over the
    // header's; 0 when there is none or it names none known.
    int cpgCodePage() const;

    DisplayFormat format_;
    std::unique_ptr<TableFolder> folder_;
    QString fileName_;
    std::unique_ptr<ByteSource> file_;
    QStringList fieldNames_;
    TableCodePage codePage_;
    qint64 recordSize_ = 0;
    RecordOrder order_;
    QByteArray record_; // the bytes of the record the order stands on

private:
    void settle();

    QString path_;
};

} // namespace markup
