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
    bool isOpen() const override { return database_ != nullptr; }
    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override { return int(names_.size()); }
    QString fieldName(int field) const override { return names_.value(field); }
    void first() override;
    void next() override;
    bool eof() const override { return eof_; }
    qint64 recordCount() const override { return count_; }
    void appendDisplayText(int field, QString &out) override;

private:
    SqliteDatabase &opened() const;
    void select();
    void step();

    DisplayFormat format_;
    QString moduleFolder_;
    ChooseTable choose_;
    QString path_;
    std::unique_ptr<SqliteDatabase> database_;
    QString table_;
    QStringList names_;
    QString orderBy_;      // the quoted columns after ORDER BY
    qint64 count_ = 0;
    bool eof_ = true;
    bool atFirst_ = false; // on the first row of a query just run
};

// A name as a quoted SQL identifier: in double quotes, each inside doubled.
QString quotedIdentifier(const QString &name);

} // namespace markup
