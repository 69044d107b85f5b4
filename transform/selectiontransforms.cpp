#include "transform/selectiontransforms.h"

#include "platform/textlines.h"

#include <charconv>
#include <cstring>

using namespace platform;

namespace transform {

namespace selectiontransforms {

QString StripTags(const QString &text)
{
    // Text before the deleted run never holds a "<", so each round's first
    // "<" is the first one after the previous deletion: one scan suffices.
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = text.indexOf(u'<', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        out += QStringView(text).sliced(from, open - from);
        from = close + 1;
    }
    out += QStringView(text).sliced(from);
    return out;
}

QString reverseCharacters(const QString &text)
{
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const QChar *from = text.constData();
    QChar *to = out.data() + n;
    for (qsizetype i = 0; i < n; ++i) {
        if (i + 1 < n && from[i].isHighSurrogate() && from[i + 1].isLowSurrogate()) {
            to -= 2;
            to[0] = from[i];
            to[1] = from[i + 1];
            ++i;
        } else {
            *--to = from[i];
        }
    }
    return out;
}

QString deleteSpaces(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    for (QChar c : text) {
        if (c != u' ')
            *to++ = c;
    }
    out.truncate(to - out.constData());
    return out;
}

QString changeLines(const QString &selected, const QString &answer)
{
    const QString prefix = textlines::TextBefore(answer, u'~');
    const QString suffix = textlines::TextAfter(answer, u'~');
    // Written straight into one buffer, with no string made of each line.
    qsizetype lines = 0;
    textlines::forEachLine(selected, [&](QStringView) { ++lines; });
    QString out;
    out.reserve(selected.size() + lines * (prefix.size() + suffix.size() + 2));
    textlines::forEachLine(selected, [&](QStringView line) {
        out += prefix;
        out += line;
        out += suffix;
        out += QLatin1String("\r\n");
    });
    return out;
}

QByteArray numberLines(QByteArrayView utf8, bool oneEmptyLine)
{
    if (utf8.isEmpty())
        return oneEmptyLine ? QByteArray("0   ") : QByteArray();
    qsizetype lineCount = 1;
    for (const char *p = utf8.data(), *end = p + utf8.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', end - p))); ++p)
        ++lineCount;
    // Each line grows by its number and three spaces: written straight into
    // one buffer sized for the longest number.
    const qsizetype widest = QByteArray::number(lineCount).size() + 3;
    QByteArray out(utf8.size() + lineCount * widest, Qt::Uninitialized);
    char *d = out.data();
    const char *p = utf8.data();
    const char *const end = p + utf8.size();
    for (qsizetype k = 0;; ++k) {
        d = std::to_chars(d, d + widest, k).ptr;
        std::memcpy(d, "   ", 3);
        d += 3;
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *stop = lineEnd ? lineEnd + 1 : end;
        std::memcpy(d, p, stop - p);
        d += stop - p;
        if (!lineEnd)
            break;
        p = stop;
    }
    out.truncate(d - out.data());
    return out;
}

} // namespace selectiontransforms

} // namespace transform
