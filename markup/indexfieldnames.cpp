#include "markup/indexfieldnames.h"

namespace markup {

QStringList splitIndexFieldNames(const QString &names)
{
    if (names.trimmed().isEmpty())
        return {};
    QStringList parts = names.split(QLatin1Char(';'));
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

bool sameFieldNames(const QStringList &asked, const QStringList &indexFields)
{
    if (asked.size() != indexFields.size())
        return false;
    for (qsizetype i = 0; i < asked.size(); ++i)
        if (asked[i].compare(indexFields[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace markup
