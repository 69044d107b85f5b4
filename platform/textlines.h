#pragma once
// Texts as lists of lines, the way list files, inserted files and selections
// are read: a line ends at CR LF, a lone CR or a lone LF, and a zero character
// ends the text.

#include <QString>
#include <QStringList>

namespace textlines {

// A break at the very end starts no further line; an empty text has no lines.
QStringList split(QStringView text);
// Every line followed by CR LF, the last one included.
QString joinCrLf(const QStringList &lines);

// Split at the first occurrence of a one-character separator.
QString TextBefore(const QString &text, QChar separator);
QString TextAfter(const QString &text, QChar separator);

} // namespace textlines
