#pragma once
// The indexes of a dBASE table: the tags of its production index (.mdx of
// the same name) and every single index (.ndx) in its folder. Only what
// orders the records is read: which fields a key is made of, and whether it
// runs descending or keeps one record per key. A key that is an expression
// beyond a list of fields joined by "+" is left out.

#include <QString>
#include <QStringList>
#include <vector>

namespace markup {

class TableFolder;

struct DbaseIndexKey {
    QStringList fields;
    bool descending = false;
    bool unique = false;
};

// Index files that are damaged or of another kind are passed over.
std::vector<DbaseIndexKey> dbaseIndexKeys(const TableFolder &folder, const QString &tableFile);

// The fields of a key expression ("LASTNAME+FIRSTNAME"); none when it is more.
QStringList keyExpressionFields(const QByteArray &expression);

} // namespace markup
