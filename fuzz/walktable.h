#pragma once
// What the database-table command does with a table, for the fuzzers: open
// it, order it by its own order, by the index over its first field and over
// its first two fields, and make the HTML of every record.

#include "markup/csvtable.h"
#include "markup/displayformat.h"
#include "markup/filetable.h"
#include "markup/generators.h"
#include "markup/tablecodepage.h"
#include "markup/tableerror.h"

#include <QStringList>

// Orders an open table by its own order, by the index over its first field
// and over its first two fields, and makes the HTML of every record.
inline void walkOpenTable(markup::DatabaseTable &table)
{
    QStringList orders{QString()};
    if (table.fieldCount() > 0)
        orders << table.fieldName(0);
    if (table.fieldCount() > 1)
        orders << table.fieldName(0) + QLatin1Char(';') + table.fieldName(1);
    for (const QString &order : orders) {
        try {
            table.setIndexFieldNames(order);
            markup::databaseTableText(table, QStringLiteral("center"), [](qint64, qint64) { return true; });
        } catch (const markup::TableError &) {
        } catch (const markup::GeneratedTooLarge &) {
        }
    }
    table.close();
}

inline void walkTable(markup::FileTable &table, std::unique_ptr<markup::TableFolder> folder, const QString &fileName)
{
    try {
        table.openIn(std::move(folder), fileName);
    } catch (const markup::TableError &) {
        return;
    }
    walkOpenTable(table);
}

// Qt builds some caches on first use (locale data, code-page converters);
// building them before the first input keeps them out of the leak checks.
inline void warmUp()
{
    const markup::DisplayFormat format(QLocale::c());
    QString text;
    format.appendTimestamp(text, QDate(2000, 1, 1), QTime(1, 2, 3));
    format.appendNumber(text, 1.5, 2);
    for (int codePage : {437, 850, 852, 866, 874, 932, 936, 949, 950, 1250, 1252, 1253, 1254, 1257, 10000, 10007})
        markup::TableCodePage(codePage).appendDecoded(text, "\x80\xa0\xe0\xff");
    // The sorting's collator and number reading of the CSV target.
    markup::CsvTable csv{QLocale(QLocale::German)};
    csv.openBytes("a;b\n1,5;x\n", QStringLiteral("t.csv"));
    csv.setIndexFieldNames(QStringLiteral("a;b"));
    markup::CodePageGuess guess;
    guess.add("\x80\xa0\xe0\xff");
    guess.result().appendDecoded(text, "\x80");
}
