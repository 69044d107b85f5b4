#include "transform/selectiontransforms.h"

#include "platform/textlines.h"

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
    const QStringList lines = textlines::split(selected);
    // Written straight into one buffer rather than rebuilding every line.
    const qsizetype around = prefix.size() + suffix.size() + 2;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + around;
    QString out;
    out.reserve(size);
    for (const QString &line : lines) {
        out += prefix;
        out += line;
        out += suffix;
        out += QLatin1String("\r\n");
    }
    return out;
}

QStringList numberLines(const QStringList &lines)
{
    QStringList numbered;
    numbered.reserve(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k)
        numbered.append(QString::number(k) + QLatin1String("   ") + lines[k]);
    return numbered;
}

} // namespace selectiontransforms
