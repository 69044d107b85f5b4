#include "document/fontfallback.h"

#include <QFontDatabase>

QFont installedFont(const QString &family, int pointSize, QFont::StyleHint kind)
{
    if (QFontDatabase::hasFamily(family))
        return QFont(family, pointSize);
    // The desktop's own font of the kind; asking the font matcher for a
    // substitute would load fonts that are never drawn.
    const bool fixed = kind == QFont::Monospace || kind == QFont::TypeWriter;
    QFont font = QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    font.setPointSize(pointSize);
    font.setStyleHint(kind);
    return font;
}
