#include "document/editor/fontfallback.h"

#include <QFontDatabase>
#include <QFontInfo>

namespace document {

QFont installedFont(const QString &family, int pointSize, QFont::StyleHint kind)
{
    QFont font(family, pointSize);
    if (QFontDatabase::hasFamily(family))
        return font;
    font.setStyleHint(kind);
    QString substitute = QFontInfo(font).family();
    const bool wantFixed = kind == QFont::Monospace || kind == QFont::TypeWriter;
    if (wantFixed && !QFontInfo(QFont(substitute, pointSize)).fixedPitch())
        substitute = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QFont result(substitute, pointSize);
    result.setStyleHint(kind);
    return result;
}

} // namespace document
