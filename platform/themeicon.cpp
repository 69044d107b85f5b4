#include "platform/themeicon.h"

#include <QIconEngine>
#include <QStandardPaths>

namespace platform {

namespace {

ThemePictures *thePictures = nullptr;

class ThemeIconEngine : public QIconEngine {
public:
    explicit ThemeIconEngine(const QString &name) : name_(name) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return picture(size, mode, state, 1.0, false);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return picture(size, mode, state, scale, true);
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
    bool isNull() override
    {
        if (!resolved_ && thePictures)
            if (const std::optional<bool> has = thePictures->hasImage(name_))
                return !*has;
        const bool null = icon().isNull();
        if (thePictures)
            thePictures->keepHasImage(name_, !null);
        return null;
    }
    QIconEngine *clone() const override { return new ThemeIconEngine(name_); }
    QString key() const override { return QStringLiteral("quillstone-theme"); }

private:
    QPixmap picture(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale, bool scaled)
    {
        const auto drawn = [&](QIcon::Mode look) {
            return scaled ? icon().pixmap(size / scale, scale, look, state) : icon().pixmap(size, look, state);
        };
        if (!thePictures)
            return drawn(mode);
        if (const std::optional<QPixmap> kept = thePictures->picture(name_, size, scale, mode, state))
            return *kept;
        const QPixmap normal = drawn(QIcon::Normal);
        thePictures->keepPicture(name_, size, scale, state, normal);
        return mode == QIcon::Normal ? normal : drawn(mode);
    }

    const QIcon &icon()
    {
        if (!resolved_) {
            useFallbackIconTheme();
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

QIcon themeIcon(const QString &name)
{
    return QIcon(new ThemeIconEngine(name));
}

void useThemePictures(ThemePictures &pictures)
{
    thePictures = &pictures;
}

ThemePictures *themePictures()
{
    return thePictures;
}

// Qt knows the freedesktop icon folders only on some platforms; the others
// get them here.
void useFallbackIconTheme()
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

} // namespace platform
