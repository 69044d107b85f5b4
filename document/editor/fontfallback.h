#pragma once
// The designed fonts ("Courier New", "MS Sans Serif", "Terminal") are often
// not installed here: take the family when it is, otherwise an installed
// family of the same kind.

#include <QFont>
#include <QString>

namespace document {

QFont installedFont(const QString &family, int pointSize, QFont::StyleHint kind);

} // namespace document
