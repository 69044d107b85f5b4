#pragma once
// Texts as lists of lines, the way list files, inserted files and selections
// are read: a line ends at CR LF, a lone CR or a lone LF, and a zero character
// ends the text.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace platform {

namespace textlines {

// Calls line(QStringView) for every line of the text, in order, without
// making a string of each. A break at the very end starts no further line;
// an empty text has no lines.
template <typename Line>
void forEachLine(QStringView text, Line &&line)
{
    qsizetype start = 0, i = 0;
    const qsizetype n = text.size();
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0)
            break;
        if (c == '\r' || c == '\n') {
            line(text.mid(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (i > start)
        line(text.mid(start, i - start));
}

QStringList split(QStringView text);
// The longest line of bytes split at CR, LF and zero bytes, its break not
// counted.
qint64 longestLineBytes(QByteArrayView bytes);
// Every line followed by CR LF, the last one included.
QString joinCrLf(const QStringList &lines);

// Split at the first occurrence of a one-character separator.
QString TextBefore(const QString &text, QChar separator);
QString TextAfter(const QString &text, QChar separator);

} // namespace textlines

} // namespace platform
