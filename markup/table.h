#pragma once
// The table object of the database-table command (Table1): named by a file,
// whose first bytes and name, in any case, decide the kind of table: a file
// that starts with the SQLite header is a SQLite database whatever its name;
// otherwise ".db" is a Paradox table, ".dbf" a dBASE table, ".csv", ".tsv"
// and ".txt" a CSV file, ".sqlite", ".sqlite3" and ".db3" a SQLite database.
// One object serves every run; opening a table closes the one before.

#include "markup/databasetable.h"
#include "markup/sqlitetable.h"

#include <QLocale>
#include <memory>

namespace markup {

class Table : public DatabaseTable {
public:
    explicit Table(const QLocale &locale = QLocale::system());
    ~Table() override;

    // Where the SQLite module is (ProgramFolders::modules).
    void setModuleFolder(const QString &folder) { moduleFolder_ = folder; }
    // Asks which table of a SQLite database of several to read.
    void setTableChooser(SqliteTable::ChooseTable choose) { choose_ = std::move(choose); }

    void close() override;
    void setTableName(const QString &path) override;
    // Throws TableError for a name of another extension too.
    void open() override;
    bool isOpen() const override;
    void setIndexFieldNames(const QString &names) override;
    int fieldCount() const override;
    QString fieldName(int field) const override;
    void first() override;
    void next() override;
    bool eof() const override;
    qint64 recordCount() const override;
    void appendDisplayText(int field, QString &out) override;
    std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const override;

private:
    DatabaseTable &opened() const;
    std::unique_ptr<DatabaseTable> readerFor(const QString &path) const;

    QLocale locale_;
    QString moduleFolder_;
    SqliteTable::ChooseTable choose_;
    QString path_;
    std::unique_ptr<DatabaseTable> table_;
};

} // namespace markup
