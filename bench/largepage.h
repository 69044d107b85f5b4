#pragma once
// The large document of the benchmarks: markup and Russian text of about
// `size` UTF-8 bytes, lines ending with LF as the editor holds them.

#include <QByteArray>
#include <QString>

inline QByteArray largePage(qsizetype size)
{
    QByteArray text;
    text.reserve(size + 128);
    for (int i = 1; text.size() < size; ++i)
        text += "<p class=\"x\">Строка " + QByteArray::number(i) + " текста &amp; ещё</p>\n";
    text.chop(1);
    return text;
}

// Its characters as the editor counts them: code points, line breaks not counted.
inline qint64 largePageCharacters(const QByteArray &page)
{
    const QString text = QString::fromUtf8(page);
    return text.size() - text.count(QLatin1Char('\n'));
}
