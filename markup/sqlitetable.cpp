#include "markup/sqlitetable.h"

#include "markup/indexfieldnames.h"
#include "markup/sqlitedatabase.h"
#include "markup/tablecodepage.h"
#include "markup/tableerror.h"
#include "platform/moduleloader.h"

#include <algorithm>

using namespace platform;

namespace markup {

namespace {

// SQLite keeps its own tables under this prefix, which no other may take.
const QString kInternalPrefix = QStringLiteral("sqlite_");
// SQLite gives every text in UTF-8.
const TableCodePage kUtf8(65001);

QStringList ownTables(SqliteDatabase &database)
{
    QStringList tables = database.tables();
    tables.erase(
        std::remove_if(tables.begin(), tables.end(),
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
    offset_ = -1;
    pending_ = false;
    eof_ = true;
}

void SqliteTable::setTableName(const QString &path)
{
    path_ = path;
}

std::unique_ptr<SqliteDatabase> SqliteTable::connect() const
{
    const LoadedModule<SqliteModule> module =
        loadModule<SqliteModule>(moduleFolder_ + QStringLiteral("quillstone-sqlite.so"),
                                 QStringLiteral("The file is no SQLite module of this program."));
    if (!module.module)
        throw TableReaderMissing(module.path, module.error);
    QString error;
    std::unique_ptr<SqliteDatabase> database = module.module->createDatabase(&error);
    if (!database)
        throw TableReaderMissing(module.path, error);
    if (!database->open(path_))
        throw TableError("the database cannot be opened");
    return database;
}

void SqliteTable::open()
{
    close();
    std::unique_ptr<SqliteDatabase> database = connect();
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
    const qint64 count = database->integer(0);
    // The names as the schema spells them, quotes and all.
    QStringList names;
    if (!database->select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {*chosen}))
        throw TableError("the table's columns cannot be read");
    while (database->next())
        names.append(QString::fromUtf8(database->text(0)));
    if (database->failed() || names.isEmpty())
        throw TableError("the table's columns cannot be read");
    database_ = std::move(database);
    table_ = *chosen;
    names_ = names;
    count_ = count;
    pending_ = true;
}

void SqliteTable::setIndexFieldNames(const QString &names)
{
    if (!isOpen())
        throw TableError("no open table");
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
    orderBy_ = columns.join(QLatin1String(", "));
    pending_ = true;
}

void SqliteTable::ensureRows() const
{
    if (!pending_)
        return;
    if (!database_)
        database_ = connect();
    QStringList columns;
    for (const QString &name : names_)
        columns.append(quotedIdentifier(name));
    QString query = QLatin1String("SELECT ") + columns.join(QLatin1String(", ")) + QLatin1String(" FROM ")
                    + quotedIdentifier(table_);
    if (!orderBy_.isEmpty())
        query += QLatin1String(" ORDER BY ") + orderBy_;
    QVariantList values;
    // Bound, not written in: one plan for every part, so their rows fit.
    if (offset_ >= 0) {
        query += QLatin1String(" LIMIT ? OFFSET ?");
        values = {count_, offset_};
    }
    if (!database_->select(query, values))
        throw TableError("the table cannot be read");
    pending_ = false;
    step();
}

void SqliteTable::step() const
{
    eof_ = !database_->next();
    if (eof_ && database_->failed())
        throw TableError("a row cannot be read");
}

void SqliteTable::first()
{
    if (isOpen())
        pending_ = true;
}

bool SqliteTable::eof() const
{
    ensureRows();
    return eof_;
}

void SqliteTable::next()
{
    ensureRows();
    if (!eof_)
        step();
}

void SqliteTable::appendDisplayText(int field, QString &out)
{
    ensureRows();
    if (eof_ || field < 0 || field >= fieldCount())
        return;
    switch (database_->stored(field)) {
    case SqliteDatabase::Stored::Integer:
        format_.appendInteger(out, database_->integer(field));
        return;
    case SqliteDatabase::Stored::Real:
        format_.appendNumber(out, database_->real(field), -1);
        return;
    case SqliteDatabase::Stored::Text:
        kUtf8.appendDecoded(out, database_->text(field));
        return;
    default:
        // Null; a blob shows nothing, as a Paradox or dBASE blob does.
        return;
    }
}

std::unique_ptr<DatabaseTable> SqliteTable::part(qint64 from, qint64 to) const
{
    if (!isOpen())
        return nullptr;
    auto part = std::make_unique<SqliteTable>(format_.locale(), moduleFolder_, nullptr);
    part->path_ = path_;
    part->table_ = table_;
    part->names_ = names_;
    part->orderBy_ = orderBy_;
    part->offset_ = qMax<qint64>(0, from);
    part->count_ = qMax<qint64>(0, to - part->offset_);
    part->pending_ = true;
    return part;
}

} // namespace markup
