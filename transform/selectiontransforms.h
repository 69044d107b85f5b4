#pragma once
// The texts computed by the commands that rewrite the selection or the lines
// of a document. Each is linear in the length of its input.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace transform {

namespace selectiontransforms {

// The text without its tags: deletes each run from the first "<" to the first
// ">" after it, again and again. A ">" before every "<" stays, and so does a
// "<" without a ">" after it, with the rest of the text.
QString StripTags(const QString &text);

// Code points in reverse order; a surrogate pair stays whole, CR LF becomes
// LF CR.
QString reverseCharacters(const QString &text);

// Removes every U+0020; tabs, line breaks and no-break spaces stay.
QString deleteSpaces(const QString &text);

// The answer is prefix~suffix. Every line of the selection gets both and ends
// with CR LF, the last one included; an empty selection has no lines.
QString changeLines(const QString &selected, const QString &answer);

// Line k becomes k, three spaces and its old text, counting from 0. The text
// is UTF-8 with its lines separated by LF, as the editor holds it, and its
// lines are counted from it; only an empty text cannot tell, so oneEmptyLine
// says whether it holds a single empty line or none.
QByteArray numberLines(QByteArrayView utf8, bool oneEmptyLine);

} // namespace selectiontransforms

} // namespace transform
