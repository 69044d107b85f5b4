#include "markup/table.h"

#include "markup/dbasetable.h"
#include "markup/paradoxtable.h"
#include "markup/tableerror.h"

#include <QFileInfo>

namespace markup {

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

void Table::open()
{
    close();
    const QString suffix = QFileInfo(path_).suffix();
    std::unique_ptr<DatabaseTable> table;
    if (suffix.compare(QLatin1String("db"), Qt::CaseInsensitive) == 0)
        table = std::make_unique<ParadoxTable>(locale_);
    else if (suffix.compare(QLatin1String("dbf"), Qt::CaseInsensitive) == 0)
        table = std::make_unique<DbaseTable>(locale_);
    else
        throw TableError("neither a Paradox nor a dBASE table name");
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
