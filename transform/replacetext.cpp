#include "transform/replacetext.h"

namespace transform {

QString replaceAllIgnoringCase(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty() || text.size() < find.size())
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = at + find.size();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace transform
