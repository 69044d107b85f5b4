#pragma once
// The icon theme's images, the desktop's own theme first and breeze behind
// it, each looked up in the theme only once it is drawn or asked about: a
// look-up walks the theme's folders, and most images (the menus', a hidden
// bar's) are not drawn before the window first shows.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

// Pictures an earlier start drew, asked before the theme is.
class ThemePictures {
public:
    virtual ~ThemePictures() = default;
    // Whether the theme has an image of this name; unknown when not known.
    virtual std::optional<bool> hasImage(const QString &name) = 0;
    // The picture at this size in device pixels, scale, look and state.
    virtual std::optional<QPixmap> picture(const QString &name, const QSize &devicePixels, qreal scale,
                                           QIcon::Mode mode, QIcon::State state) = 0;
    // What the theme answered, for the next start.
    virtual void keepHasImage(const QString &name, bool has) = 0;
    virtual void keepPicture(const QString &name, const QSize &devicePixels, qreal scale, QIcon::State state,
                             const QPixmap &normal) = 0;
};

// The theme's image of this name.
QIcon themeIcon(const QString &name);
// Every image asks these pictures before the theme from now on; they live
// as long as the program.
void useThemePictures(ThemePictures &pictures);
// The pictures in use; null when none are.
ThemePictures *themePictures();
// Puts breeze behind the desktop's theme and the freedesktop icon folders
// among those searched; before anything reads the theme's settings.
void useFallbackIconTheme();

} // namespace platform
