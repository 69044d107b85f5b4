#include "sqlite/qtsqlitedatabase.h"

#include <QSqlError>

namespace sqlite {

namespace {

// Each database a connection of its own name.
QString newConnectionName()
{
    static int made = 0;
    return QStringLiteral("quillstone-sqlite-%1").arg(++made);
}

} // namespace

QtSqliteDatabase::QtSqliteDatabase()
    : connection_(newConnectionName()), database_(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_))
{
}

QtSqliteDatabase::~QtSqliteDatabase()
{
    // The connection goes once nothing uses it any more.
    query_.reset();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

bool QtSqliteDatabase::open(const QString &path)
{
    database_.setDatabaseName(path);
    database_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    return database_.open();
}

QStringList QtSqliteDatabase::tables()
{
    // The driver reads the two kinds as flags of one value.
    return database_.tables(QSql::TableType(QSql::Tables | QSql::Views));
}

bool QtSqliteDatabase::select(const QString &query, const QVariantList &values)
{
    query_.reset();
    query_.emplace(database_);
    query_->setForwardOnly(true);
    if (!query_->prepare(query))
        return false;
    for (const QVariant &value : values)
        query_->addBindValue(value);
    return query_->exec();
}

bool QtSqliteDatabase::next()
{
    return query_ && query_->next();
}

bool QtSqliteDatabase::failed() const
{
    return !query_ || query_->lastError().isValid();
}

QVariant QtSqliteDatabase::value(int column) const
{
    return query_ ? query_->value(column) : QVariant();
}

} // namespace sqlite
