#pragma once
// The pictures of the images that the frame's first paint draws, the icon
// theme's and the program's own symbols, kept from one start to the next:
// looking an image up in the theme and drawing it costs the first paint
// several milliseconds, reading the pictures back a fraction of one. They
// hold while the program, the chosen themes, the folders themes are looked
// for in and the index and cache files of every theme there are as they
// were; any change drops them all. Until save(), what the start looks up is
// kept; save() writes it when it differs from what was read.

#include "platform/themeicon.h"

#include <QHash>
#include <QList>

namespace app {

class PictureCache : public platform::ThemePictures {
public:
    // Reads the pictures kept in the file under this signature.
    PictureCache(const QString &file, const QString &signature);

    // Known when a start kept it. A picture is kept in its normal look; the
    // others are made from it as the style makes them.
    std::optional<bool> hasImage(const QString &name) override;
    std::optional<QPixmap> picture(const QString &name, const QSize &devicePixels, qreal scale, QIcon::Mode mode,
                                   QIcon::State state) override;
    void keepHasImage(const QString &name, bool has) override;
    void keepPicture(const QString &name, const QSize &devicePixels, qreal scale, QIcon::State state,
                     const QPixmap &normal) override;

    // Writes what was looked up, once; later look-ups are not kept.
    void save();

private:
    struct Picture {
        QSize devicePixels;
        qreal scale;
        QIcon::State state;
        QPixmap pixmap;
    };
    struct Image {
        bool has = false;
        QList<Picture> pictures;
    };
    using Images = QHash<QString, Image>;

    static const Picture *find(const Image &image, const QSize &devicePixels, qreal scale, QIcon::State state);
    static bool sameLookUps(const Images &a, const Images &b);
    void read();

    QString file_;
    QString signature_;
    Images read_;
    Images kept_;
    bool keeping_ = true;
};

// What the pictures depend on, as the program and the icon theme are now.
QString pictureSignature();
// The cache of this start, in the user's cache folder, for the theme as
// set with its fallback (platform::useFallbackIconTheme).
PictureCache &pictureCache();

} // namespace app
