#include "transform/selectiontransforms.h"

#include "transform/textstreams.h"

namespace transform {

namespace selectiontransforms {

QString StripTags(const QString &text)
{
    return wholeText(*textstreams::stripTags(), text);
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
    return wholeText(*textstreams::changeLines(answer), selected);
}

QByteArray numberLines(QByteArrayView utf8, bool oneEmptyLine)
{
    const std::unique_ptr<Utf8Stream> stream = textstreams::numberLines(oneEmptyLine);
    QByteArray out;
    stream->feed(utf8, out);
    stream->finish(out);
    return out;
}

} // namespace selectiontransforms

} // namespace transform
