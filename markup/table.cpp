#include "markup/table.h"

#include "markup/csvtable.h"
#include "markup/dbasetable.h"
#include "markup/paradoxtable.h"
#include "markup/tableerror.h"

#include <QFile>
#include <QFileInfo>

namespace markup {

namespace {

// The first bytes of every SQLite database.
const QByteArray kSqliteHeader("SQLite format 3", 16);

} // namespace

Table::Table(const QLocale &locale) : locale_(locale) {}

Table::~Table() = default;

void Table::close()
{
    table_.reset();
}

void Table::setTableName(const QString &path)
{
    path_ = path;
}

std::unique_ptr<DatabaseTable> Table::readerFor(const QString &path) const
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(kSqliteHeader.size()) == kSqliteHeader)
        return std::make_unique<SqliteTable>(locale_, moduleFolder_, choose_);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("db"))
        return std::make_unique<ParadoxTable>(locale_);
    if (suffix == QLatin1String("dbf"))
        return std::make_unique<DbaseTable>(locale_);
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("tsv") || suffix == QLatin1String("txt"))
        return std::make_unique<CsvTable>(locale_);
    if (suffix == QLatin1String("sqlite") || suffix == QLatin1String("sqlite3") || suffix == QLatin1String("db3"))
        return std::make_unique<SqliteTable>(locale_, moduleFolder_, choose_);
    throw TableError("no table file name");
}

void Table::open()
{
    close();
    std::unique_ptr<DatabaseTable> table = readerFor(path_);
    table->setTableName(path_);
    table->open();
    table_ = std::move(table);
}

bool Table::isOpen() const
{
    return table_ && table_->isOpen();
}

DatabaseTable &Table::opened() const
{
    if (!isOpen())
        throw TableError("no open table");
    return *table_;
}

void Table::setIndexFieldNames(const QString &names)
{
    opened().setIndexFieldNames(names);
}

int Table::fieldCount() const
{
    return isOpen() ? table_->fieldCount() : 0;
}

QString Table::fieldName(int field) const
{
    return isOpen() ? table_->fieldName(field) : QString();
}

void Table::first()
{
    opened().first();
}

void Table::next()
{
    opened().next();
}

bool Table::eof() const
{
    return !isOpen() || table_->eof();
}

qint64 Table::recordCount() const
{
    return isOpen() ? table_->recordCount() : 0;
}

void Table::appendDisplayText(int field, QString &out)
{
    opened().appendDisplayText(field, out);
}

std::unique_ptr<DatabaseTable> Table::part(qint64 from, qint64 to) const
{
    return isOpen() ? table_->part(from, to) : nullptr;
}

} // namespace markup
