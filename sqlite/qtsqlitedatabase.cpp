#include "sqlite/qtsqlitedatabase.h"

#include <QSqlDriver>
#include <atomic>
#include <sqlite3.h>

namespace sqlite {

namespace {

// Each database a connection of its own name, made in any thread.
QString newConnectionName()
{
    static std::atomic<int> made{0};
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
    finish();
    database_.close();
    database_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
}

bool QtSqliteDatabase::open(const QString &path)
{
    database_.setDatabaseName(path);
    database_.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database_.open())
        return false;
    const QVariant handle = database_.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        handle_ = *static_cast<sqlite3 *const *>(handle.constData());
    return handle_ != nullptr;
}

QStringList QtSqliteDatabase::tables()
{
    // The driver reads the two kinds as flags of one value.
    return database_.tables(QSql::TableType(QSql::Tables | QSql::Views));
}

void QtSqliteDatabase::finish()
{
    sqlite3_finalize(statement_);
    statement_ = nullptr;
}

bool QtSqliteDatabase::select(const QString &query, const QVariantList &values)
{
    finish();
    failed_ = true;
    const QByteArray text = query.toUtf8();
    if (!handle_ || sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK)
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values[i];
        const int bound =
            value.typeId() == QMetaType::QString
                ? sqlite3_bind_text(statement_, i + 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT)
                : sqlite3_bind_int64(statement_, i + 1, value.toLongLong());
        if (bound != SQLITE_OK)
            return false;
    }
    failed_ = false;
    return true;
}

bool QtSqliteDatabase::next()
{
    if (!statement_)
        return false;
    switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        failed_ = true;
        return false;
    }
}

QtSqliteDatabase::Stored QtSqliteDatabase::stored(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_TEXT:
        return Stored::Text;
    case SQLITE_BLOB:
        return Stored::Blob;
    default:
        return Stored::Null;
    }
}

qint64 QtSqliteDatabase::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

double QtSqliteDatabase::real(int column) const
{
    return sqlite3_column_double(statement_, column);
}

QByteArrayView QtSqliteDatabase::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(statement_, column)) : QByteArrayView();
}

} // namespace sqlite
