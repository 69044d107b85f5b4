#include "app/icons.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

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
        QPixmap canvas(size);
        canvas.fill(Qt::transparent);
        const int side = qMin(size.width(), size.height());
        const int drawn = onGrid_ && side >= 16 ? side / 16 * 16 : side;
        QSvgRenderer renderer(file_);
        QPainter painter(&canvas);
        renderer.render(&painter, QRectF((size.width() - drawn) / 2, (size.height() - drawn) / 2, drawn, drawn));
        painter.end();
        if (!disabled)
            return canvas;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, canvas, &option);
    }

    QString file_;
    bool onGrid_;
    QHash<QString, QPixmap> cache_;
};

// Breeze stands behind the desktop's own theme, which still wins. Qt knows
// the freedesktop icon folders only on some platforms; the others get them here.
void useFallbackTheme()
{
    static const bool set = [] {
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            if (const QString icons = data + QStringLiteral("/icons"); !paths.contains(icons))
                paths.append(icons);
        QIcon::setThemeSearchPaths(paths);
        QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        return true;
    }();
    Q_UNUSED(set);
}

// An image of the icon theme, looked up in the theme only once it is drawn
// or asked about: a look-up walks the theme's folders, and the images of the
// menus are not drawn before a menu opens, so the first paint waits only for
// the buttons'.
class ThemeIconEngine : public QIconEngine {
public:
    explicit ThemeIconEngine(const QString &name) : name_(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return name_; }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new ThemeIconEngine(name_); }
    QString key() const override { return QStringLiteral("quillstone-theme"); }

private:
    const QIcon &icon()
    {
        if (!resolved_) {
            useFallbackTheme();
            icon_ = QIcon::fromTheme(name_);
            resolved_ = true;
        }
        return icon_;
    }

    QString name_;
    QIcon icon_;
    bool resolved_ = false;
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
        it = themeIcons.insert(name, QIcon(new ThemeIconEngine(name)));
    return *it;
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
