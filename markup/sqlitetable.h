#pragma once
// A table or view of a SQLite database, read through the SQLite module
// (markup/sqlitedatabase.h) with the file opened read-only. A database of
// several tables and views asks which one. The index field names are its
// columns to order by, each checked against the table's own columns and
// quoted as an identifier, never put into the query as typed. Values show as
// SQLite stores them: integers and reals in the locale's way, texts as they
// are, nulls and blobs as nothing.

#include "markup/databasetable.h"
#include "markup/displayformat.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace markup {

class SqliteDatabase;

class SqliteTable : public DatabaseTable {
public:
    // Asked for one of a database's tables and views; nullopt for none.
    using ChooseTable = std::function<std::optional<QString>(const QStringList &tables)>;

    // The module is looked for in `moduleFolder`.
    SqliteTable(const QLocale &locale, const QString &moduleFolder, ChooseTable choose);
    ~SqliteTable() override;

    void close() override;
    void setTableName(const QString &path) override;
    // Throws TableReaderMissing when the module or its driver does not load.
    void open() override;
    bool isOpen() const override { return !table_.isEmpty(); }
    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override { return int(names_.size()); }
    QString fieldName(int field) const override { return names_.value(field); }
    void first() override;
    void next() override;
    bool eof() const override;
    qint64 recordCount() const override { return count_; }
    void appendDisplayText(int field, QString &out) override;
    // A part reads through a connection of its own, made in the thread that
    // first walks it and let go with it, so that it can be read side
    // by side with the others (a connection belongs to its thread).
    std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const override;

private:
    std::unique_ptr<SqliteDatabase> connect() const;
    // Runs the query when the rows are first wanted after an open, a new
    // order or first(): a query walks forward only.
    void ensureRows() const;
    void step() const;

    DisplayFormat format_;
    QString moduleFolder_;
    ChooseTable choose_;
    QString path_;
    QString table_;
    QStringList names_;
    QString orderBy_; // the quoted columns after ORDER BY
    qint64 count_ = 0;
    qint64 offset_ = -1; // of a part, its first row in the order; -1 for the whole
    mutable std::unique_ptr<SqliteDatabase> database_;
    mutable bool pending_ = false; // the query is still to run
    mutable bool eof_ = true;
};

// A name as a quoted SQL identifier: in double quotes, each inside doubled.
QString quotedIdentifier(const QString &name);

} // namespace markup
