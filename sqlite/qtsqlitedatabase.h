#pragma once
// A SQLite database opened read-only by Qt SQL's QSQLITE driver, which also
// lists its tables and views. Its rows are read through the driver's own
// SQLite connection (QSqlDriver::handle()), column by column as SQLite
// stores them: a query of Qt SQL would make a QVariant and a UTF-16 copy of
// every value, three times the time the table may take.

#include "markup/sqlitedatabase.h"

#include <QSqlDatabase>

struct sqlite3;
struct sqlite3_stmt;

namespace sqlite {

class QtSqliteDatabase : public markup::SqliteDatabase {
public:
    QtSqliteDatabase();
    ~QtSqliteDatabase() override;
    QtSqliteDatabase(const QtSqliteDatabase &) = delete;
    QtSqliteDatabase &operator=(const QtSqliteDatabase &) = delete;

    bool open(const QString &path) override;
    QStringList tables() override;
    bool select(const QString &query, const QVariantList &values) override;
    bool next() override;
    bool failed() const override { return failed_; }
    Stored stored(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QByteArrayView text(int column) const override;

private:
    void finish();

    QString connection_;
    QSqlDatabase database_;
    sqlite3 *handle_ = nullptr;
    sqlite3_stmt *statement_ = nullptr;
    bool failed_ = false;
};

} // namespace sqlite
