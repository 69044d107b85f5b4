#include "app/icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap tile(const QString &glyph, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One colour per glyph, so neighbouring buttons are told apart.
    const int hue = int(qHash(glyph) % 360);
    p.setBrush(QColor::fromHsv(hue, 90, 225));
    p.setPen(QColor::fromHsv(hue, 160, 120));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
    QFont font;
    font.setBold(true);
    font.setPixelSize(glyph.size() <= 1 ? size * 3 / 4 : glyph.size() == 2 ? size / 2 : size * 3 / 8);
    p.setFont(font);
    p.setPen(QColor::fromHsv(hue, 200, 60));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
    return pixmap;
}

QIcon drawnIcon(const QString &glyph)
{
    static QHash<QString, QIcon> cache;
    auto it = cache.find(glyph);
    if (it == cache.end()) {
        QIcon icon;
        for (int size : {16, 24, 32})
            icon.addPixmap(tile(glyph, size));
        it = cache.insert(glyph, icon);
    }
    return *it;
}

} // namespace

QIcon commandIcon(const Component &component)
{
    const CommandImage image = commandImage(component);
    QString glyph = QString::fromUtf8(image.glyph);
    if (glyph.isEmpty()) {
        // Popup-menu commands: the start of their caption.
        glyph = QString::fromUtf8(component.caption).remove(QLatin1Char('<')).left(3);
    }
    const QString theme = QString::fromLatin1(image.themeName);
    return theme.isEmpty() ? drawnIcon(glyph) : QIcon::fromTheme(theme, drawnIcon(glyph));
}
