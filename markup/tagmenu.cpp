#include "markup/tagmenu.h"

namespace markup {

QString tagMenuText(const QString &entry, const QString &selected)
{
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    QString opening = entry, closing;
    if (slash >= 0) {
        const qsizetype split = qMax<qsizetype>(slash - 1, 0);
        opening = entry.left(split);
        closing = entry.mid(split);
    }
    QString result = opening + selected + closing;
    result.remove(QLatin1Char('&'));
    return result;
}

} // namespace markup
