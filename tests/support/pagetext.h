#pragma once
// A large text for the editor's tests.

#include <QString>

// About `size` bytes of markup, Russian text and characters of four bytes,
// so that slices end next to characters of every length.
inline QString pageText(qsizetype size)
{
    QString text;
    for (int i = 0; text.size() * 2 < size; ++i)
        text += QStringLiteral("<p class=\"x\">Строка %1 😀 ёлка &amp; Shch</p>\r\n").arg(i);
    return text;
}
