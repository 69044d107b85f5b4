#pragma once
// Reading a table as the tests look at it: every display text of every
// record, the field names, one field of every record; and a folder of table
// files written by the test, opened by a reader in the C locale.

#include "markup/databasetable.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace tablereading {

using Rows = QList<QStringList>;

inline Rows readAll(markup::DatabaseTable &table)
{
    Rows rows;
    for (table.first(); !table.eof(); table.next()) {
        QStringList row;
        for (int f = 0; f < table.fieldCount(); ++f)
            row << table.displayText(f);
        rows << row;
    }
    return rows;
}

inline QStringList namesOf(const markup::DatabaseTable &table)
{
    QStringList names;
    for (int f = 0; f < table.fieldCount(); ++f)
        names << table.fieldName(f);
    return names;
}

inline QStringList column(const Rows &rows, int field)
{
    QStringList values;
    for (const QStringList &row : rows)
        values << row.value(field);
    return values;
}

template <typename Reader>
struct Fixture {
    QTemporaryDir dir;
    Reader table{QLocale::c()};

    QString path(const QString &name) const { return dir.filePath(name); }
    void add(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void open(const QString &name)
    {
        table.setTableName(path(name));
        table.open();
    }
};

} // namespace tablereading
