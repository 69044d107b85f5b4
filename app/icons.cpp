#include "app/icons.h"

#include "platform/themeicon.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <optional>

using namespace platform;

namespace app {

namespace {

// Renders one of the program's SVG images at the size asked for. A symbol is
// drawn on a 16-pixel grid, so it is drawn at a whole multiple of 16 (22
// pixels get the 16-pixel drawing, centred) and every edge falls on a pixel,
// at 2× as well. The program's own image scales freely.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(const QString &file, bool onGrid) : file_(file), onGrid_(onGrid) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QString key = QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height())
                            + QLatin1Char(mode == QIcon::Disabled ? 'd' : 'n');
        auto it = cache_.find(key);
        if (it == cache_.end())
            it = cache_.insert(key, render(size, mode == QIcon::Disabled));
        return *it;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {QSize(16, 16), QSize(22, 22), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }

    QIconEngine *clone() const override { return new SvgIconEngine(file_, onGrid_); }
    QString key() const override { return QStringLiteral("quillstone-svg"); }

private:
    QPixmap render(const QSize &size, bool disabled) const
    {
        const QPixmap normal = drawnOrKept(size);
        return disabled ? styledPixmap(QIcon::Disabled, normal) : normal;
    }

    // The picture an earlier start drew, when the pictures are kept.
    QPixmap drawnOrKept(const QSize &size) const
    {
        ThemePictures *pictures = themePictures();
        const QString name = QStringLiteral("symbol ") + file_;
        if (pictures)
            if (const std::optional<QPixmap> kept = pictures->picture(name, size, 1.0, QIcon::Normal, QIcon::Off))
                return *kept;
        QPixmap canvas(size);
        canvas.fill(Qt::transparent);
        const int side = qMin(size.width(), size.height());
        const int drawn = onGrid_ && side >= 16 ? side / 16 * 16 : side;
        QSvgRenderer renderer(file_);
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF((size.width() - drawn) / 2, (size.height() - drawn) / 2, drawn, drawn));
        painter.end();
        if (pictures)
            pictures->keepPicture(name, size, 1.0, QIcon::Off, canvas);
        return canvas;
    }

    QString file_;
    bool onGrid_;
    QHash<QString, QPixmap> cache_;
};

} // namespace

QIcon symbolIcon(const QString &name)
{
    const QString file = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    return QFile::exists(file) ? QIcon(new SvgIconEngine(file, true)) : QIcon();
}

QIcon commandIcon(const Component &component)
{
    const QString name = QLatin1String(component.image);
    if (name.isEmpty())
        return QIcon();
    if (QIcon own = symbolIcon(name); !own.isNull())
        return own;
    // The menu item and the button of a command share one look-up.
    static QHash<QString, QIcon> themeIcons;
    auto it = themeIcons.find(name);
    if (it == themeIcons.end())
        it = themeIcons.insert(name, themeIcon(name));
    return *it;
}

QPixmap styledPixmap(QIcon::Mode mode, const QPixmap &normal)
{
    QStyleOption option;
    option.palette = QApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, normal, &option);
}

QIcon applicationIcon()
{
    return QIcon(new SvgIconEngine(QStringLiteral(":/icons/quillstone.svg"), false));
}

QIcon pluginIcon()
{
    return symbolIcon(QStringLiteral("quillstone-plugin"));
}

} // namespace app
