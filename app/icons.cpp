#include "app/icons.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

// Draws a glyph on a coloured tile, only when the icon is first shown (most
// menu images are never painted at all), at the size asked for.
class TileIconEngine : public QIconEngine {
public:
    explicit TileIconEngine(const QString &glyph) : glyph_(glyph) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        painter->drawPixmap(rect, tile(qMin(rect.width(), rect.height()), mode == QIcon::Disabled));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return tile(qMin(size.width(), size.height()), mode == QIcon::Disabled);
    }

    QIconEngine *clone() const override { return new TileIconEngine(glyph_); }

private:
    QPixmap tile(int size, bool disabled)
    {
        const int key = disabled ? -size : size;
        auto it = tiles_.find(key);
        if (it == tiles_.end())
            it = tiles_.insert(key, draw(size, disabled));
        return *it;
    }

    // A disabled command shows a pale grey tile.
    QPixmap draw(int size, bool disabled) const
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // One colour per glyph, so neighbouring buttons are told apart.
        const int hue = int(qHash(glyph_) % 360);
        const int saturation = disabled ? 0 : 1;
        p.setBrush(QColor::fromHsv(hue, 90 * saturation, disabled ? 235 : 225));
        p.setPen(QColor::fromHsv(hue, 160 * saturation, disabled ? 190 : 120));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        // One font size for every glyph of a tile size: each size is a font
        // engine to load, which is what start-up pays for.
        QFont font;
        font.setBold(true);
        font.setPixelSize(qMax(6, size * 7 / 16));
        p.setFont(font);
        p.setPen(QColor::fromHsv(hue, 200 * saturation, disabled ? 170 : 60));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph_);
        return pixmap;
    }

    QString glyph_;
    QHash<int, QPixmap> tiles_;
};

} // namespace

QIcon commandIcon(const Component &component)
{
    const CommandImage image = commandImage(component);
    QString glyph = QString::fromUtf8(image.glyph);
    if (glyph.isEmpty()) {
        // Popup-menu commands: the start of their caption.
        glyph = QString::fromUtf8(component.caption).remove(QLatin1Char('<')).left(3);
    }
    const QIcon drawn(new TileIconEngine(glyph));
    const QString theme = QString::fromLatin1(image.themeName);
    return theme.isEmpty() ? drawn : QIcon::fromTheme(theme, drawn);
}

QIcon applicationIcon()
{
    return QIcon(new TileIconEngine(QStringLiteral("Qs")));
}

QIcon pluginIcon()
{
    return QIcon::fromTheme(QStringLiteral("plugins"), QIcon(new TileIconEngine(QStringLiteral("Plg"))));
}
