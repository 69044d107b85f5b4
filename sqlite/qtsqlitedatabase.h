#pragma once
// A SQLite database through Qt SQL's QSQLITE driver, opened read-only.

#include "markup/sqlitedatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <optional>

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
    bool failed() const override;
    QVariant value(int column) const override;

private:
    QString connection_;
    QSqlDatabase database_;
    std::optional<QSqlQuery> query_;
};

} // namespace sqlite
