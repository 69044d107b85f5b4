#include "document/caretformat.h"

QString formatCaretPosition(const QString &format, int line, int column)
{
    const int values[] = {line, column};
    int used = 0;
    QString out;
    out.reserve(format.size() + 8);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar next = format[i + 1];
            if (next == QLatin1Char('%')) {
                out += c;
                ++i;
                continue;
            }
            if (next == QLatin1Char('d') && used < 2) {
                out += QString::number(values[used++]);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}
