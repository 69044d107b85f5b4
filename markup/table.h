#pragma once
// The table object of the database-table command (Table1): named by a file,
// whose extension, in any case, decides the kind of table: ".db" a Paradox
// table, ".dbf" a dBASE table. One object serves every run; opening a table
// closes the one before.

#include "markup/databasetable.h"

#include <QLocale>
#include <memory>

namespace markup {

class Table : public DatabaseTable {
public:
    explicit Table(const QLocale &locale = QLocale::system());
    ~Table() override;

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

    QLocale locale_;
    QString path_;
    std::unique_ptr<DatabaseTable> table_;
};

} // namespace markup
