#include "platform/textlines.h"

namespace textlines {

QStringList split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            break;
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start).toString());
            if (c == '\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (i > start)
        lines.append(text.mid(start, i - start).toString());
    return lines;
}

QString joinCrLf(const QStringList &lines)
{
    QString out;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    out.reserve(size);
    for (const QString &line : lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

QString TextBefore(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

QString TextAfter(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.mid(at + 1);
}

} // namespace textlines
