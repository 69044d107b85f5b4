// The SQLite module's entry: the table reader loads it by its full path at
// the first SQLite table (platform/moduleloader.h).

#include "markup/sqlitedatabase.h"
#include "sqlite/qtsqlitedatabase.h"

#include <QSqlDatabase>

namespace sqlite {

class QtSqliteModule : public QObject, public markup::SqliteModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QS_SQLITE_MODULE_IID)
    Q_INTERFACES(markup::SqliteModule)
public:
    std::unique_ptr<markup::SqliteDatabase> createDatabase(QString *error) override
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
            *error = QStringLiteral("Qt SQL has no SQLite driver (QSQLITE).");
            return nullptr;
        }
        return std::make_unique<QtSqliteDatabase>();
    }
};

} // namespace sqlite

#include "sqlitemodule.moc"
