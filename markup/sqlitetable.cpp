#include "markup/sqlitetable.h"

#include "markup/indexfieldnames.h"
#include "markup/sqlitedatabase.h"
#include "markup/sqlitemoduleloader.h"
#include "markup/tableerror.h"

#include <algorithm>

namespace markup {

namespace {

// SQLite keeps its own tables under this prefix, which no other may take.
const QString kInternalPrefix = QStringLiteral("sqlite_");

QStringList ownTables(SqliteDatabase &database)
{
    QStringList tables = database.tables();
    tables.erase(std::remove_if(tables.begin(), tables.end(),
                                [](const QString &name) { return name.startsWith(kInternalPrefix, Qt::CaseInsensitive); }),
                 tables.end());
    return tables;
}

} // namespace

QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

SqliteTable::SqliteTable(const QLocale &locale, const QString &moduleFolder, ChooseTable choose)
    : format_(locale), moduleFolder_(moduleFolder), choose_(std::move(choose))
{
}

SqliteTable::~SqliteTable() = default;

void SqliteTable::close()
{
    database_.reset();
    table_.clear();
    names_.clear();
    orderBy_.clear();
    count_ = 0;
    eof_ = true;
    atFirst_ = false;
}

void SqliteTable::setTableName(const QString &path)
{
    path_ = path;
}

SqliteDatabase &SqliteTable::opened() const
{
    if (!database_)
        throw TableError("no open table");
    return *database_;
}

void SqliteTable::open()
{
    close();
    const LoadedSqliteModule module = loadSqliteModule(moduleFolder_);
    if (!module.module)
        throw TableReaderMissing(module.path, module.error);
    QString error;
    std::unique_ptr<SqliteDatabase> database = module.module->createDatabase(&error);
    if (!database)
        throw TableReaderMissing(module.path, error);
    if (!database->open(path_))
        throw TableError("the database cannot be opened");
    const QStringList tables = ownTables(*database);
    if (tables.isEmpty())
        throw TableError("no database, or one without tables");
    std::optional<QString> chosen = tables.first();
    if (tables.size() > 1) {
        chosen = choose_ ? choose_(tables) : std::nullopt;
        if (!chosen || !tables.contains(*chosen))
            throw TableError("no table chosen");
    }
    if (!database->select(QLatin1String("SELECT count(*) FROM ") + quotedIdentifier(*chosen)) || !database->next())
        throw TableError("the table cannot be read");
    const qint64 count = database->value(0).toLongLong();
    // The names as the schema spells them, quotes and all.
    QStringList names;
    if (!database->select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {*chosen}))
        throw TableError("the table's columns cannot be read");
    while (database->next())
        names.append(database->value(0).toString());
    if (database->failed() || names.isEmpty())
        throw TableError("the table's columns cannot be read");
    database_ = std::move(database);
    table_ = *chosen;
    names_ = names;
    count_ = count;
    try {
        select();
    } catch (...) {
        close();
        throw;
    }
}

void SqliteTable::setIndexFieldNames(const QString &names)
{
    opened();
    QStringList columns;
    for (const QString &name : splitIndexFieldNames(names)) {
        // The table's own spelling of the column, never the typed text.
        const auto found = std::find_if(names_.cbegin(), names_.cend(), [&](const QString &column) {
            return column.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (name.isEmpty() || found == names_.cend())
            throw TableError("no such column");
        columns.append(quotedIdentifier(*found));
    }
    const QString orderBy = columns.join(QLatin1String(", "));
    if (orderBy != orderBy_ || !atFirst_) {
        orderBy_ = orderBy;
        select();
    }
}

void SqliteTable::select()
{
    QStringList columns;
    for (const QString &name : names_)
        columns.append(quotedIdentifier(name));
    QString query = QLatin1String("SELECT ") + columns.join(QLatin1String(", ")) + QLatin1String(" FROM ")
                    + quotedIdentifier(table_);
    if (!orderBy_.isEmpty())
        query += QLatin1String(" ORDER BY ") + orderBy_;
    if (!opened().select(query))
        throw TableError("the table cannot be read");
    step();
    atFirst_ = true;
}

void SqliteTable::step()
{
    eof_ = !opened().next();
    if (eof_ && database_->failed())
        throw TableError("a row cannot be read");
}

void SqliteTable::first()
{
    // A query walks forward only: from the start again it runs anew.
    if (!atFirst_)
        select();
}

void SqliteTable::next()
{
    if (eof_)
        return;
    atFirst_ = false;
    step();
}

void SqliteTable::appendDisplayText(int field, QString &out)
{
    if (eof_ || field < 0 || field >= fieldCount())
        return;
    const QVariant value = database_->value(field);
    if (value.isNull())
        return;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        format_.appendInteger(out, value.toLongLong());
        return;
    case QMetaType::Double:
        format_.appendNumber(out, value.toDouble(), -1);
        return;
    case QMetaType::QString:
        out += value.toString();
        return;
    default:
        // A blob shows nothing, as a Paradox or dBASE blob does.
        return;
    }
}

} // namespace markup
