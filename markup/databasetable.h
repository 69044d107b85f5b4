#pragma once
// A table of a database as the database-table command uses it: named by its
// file, opened, ordered by one of its indexes, walked record by record and
// read as display texts. Paradox and dBASE tables implement it; Table picks
// one of them by the file's extension.
//
// Every operation that reads the files throws TableError on a file that is
// no readable table or does not fit its header.

#include <QString>
#include <memory>

namespace markup {

class DatabaseTable {
public:
    virtual ~DatabaseTable() = default;

    // Closes the table if one is open; nothing otherwise.
    virtual void close() = 0;
    // The full path of the table file; takes effect at the next open.
    virtual void setTableName(const QString &path) = 0;
    // Opens the named table, positioned on its first record.
    virtual void open() = 0;
    virtual bool isOpen() const = 0;

    // Field names separated by semicolons, compared without regard to case:
    // orders the records as the table's index over exactly those fields
    // does, and moves to the first record. The empty text means the table's
    // own order. Throws TableError when the table has no such index.
    virtual void setIndexFieldNames(const QString &names) = 0;

    // The fields in the order of the table's structure.
    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;

    // Walking the records in the current order; eof() turns true after the last.
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // The records first() to eof() walks, or an upper bound of them (for
    // showing progress).
    virtual qint64 recordCount() const = 0;

    // The text of a field of the current record; empty for a null value.
    QString displayText(int field)
    {
        QString text;
        appendDisplayText(field, text);
        return text;
    }
    // The same appended to a text, which makes no string of its own.
    virtual void appendDisplayText(int field, QString &out) = 0;

    // A table of its own over the same records in the same order, from the
    // `from`th to before the `to`th of those recordCount() counts, read
    // independently of this one: the parts of a large table are made into
    // text side by side. Null where the table cannot be read in parts.
    virtual std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const
    {
        Q_UNUSED(from);
        Q_UNUSED(to);
        return nullptr;
    }
};

} // namespace markup
