#pragma once
// The index field names of a database table: field names separated by
// semicolons, matched against an index's fields without regard to case.

#include <QString>
#include <QStringList>

// The names, each without the blanks around it; none for a blank text.

namespace markup {

QStringList splitIndexFieldNames(const QString &names);
// Whether an index over `indexFields`, in that order, is the one asked for.
bool sameFieldNames(const QStringList &asked, const QStringList &indexFields);

} // namespace markup
