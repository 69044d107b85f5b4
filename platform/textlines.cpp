#include "platform/textlines.h"

namespace platform {

namespace textlines {

qint64 longestLineBytes(QByteArrayView bytes)
{
    qint64 longest = 0;
    qint64 start = 0;
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        if (c == '\n' || c == '\r' || c == '\0') {
            longest = qMax(longest, at - start);
            start = at + 1;
        }
    }
    return qMax(longest, bytes.size() - start);
}

QStringList split(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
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

} // namespace platform
