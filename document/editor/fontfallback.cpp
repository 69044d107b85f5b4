#include "document/editor/fontfallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace document {

namespace {

QFont findInstalledFont(const QString &family, int pointSize, QFont::StyleHint kind)
{
    QFont font(family, pointSize);
    if (QFontDatabase::hasFamily(family))
        return font;
    font.setStyleHint(kind);
    // The substitute is asked about as it is returned, so the font the
    // system loads for the question is the one later drawn with.
    QFont result(QFontInfo(font).family(), pointSize);
    result.setStyleHint(kind);
    const bool wantFixed = kind == QFont::Monospace || kind == QFont::TypeWriter;
    if (wantFixed && !QFontInfo(result).fixedPitch()) {
        result = QFont(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), pointSize);
        result.setStyleHint(kind);
    }
    return result;
}

} // namespace

QFont installedFont(const QString &family, int pointSize, QFont::StyleHint kind)
{
    // Every window asks for the same few; each answer loads a font.
    static QHash<QString, QFont> found;
    const QString key =
        family + QLatin1Char('/') + QString::number(pointSize) + QLatin1Char('/') + QString::number(int(kind));
    auto it = found.constFind(key);
    if (it == found.constEnd())
        it = found.insert(key, findInstalledFont(family, pointSize, kind));
    return *it;
}

} // namespace document
