#include "app/picturecache.h"

#include "app/icons.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

using namespace platform;

namespace app {

namespace {

constexpr quint32 kMagic = 0x51534943;
constexpr quint32 kFormat = 1;
// Larger pictures are no toolbar's; a file claiming one is damaged.
constexpr int kLargestSide = 1024;

QString stamp(const QFileInfo &file)
{
    return file.exists() ? QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/')
                               + QString::number(file.size())
                         : QStringLiteral("-");
}

} // namespace

QString pictureSignature()
{
    QStringList parts{QString::fromLatin1(qVersion()), stamp(QFileInfo(QCoreApplication::applicationFilePath())),
                      QIcon::themeName(), QIcon::fallbackThemeName()};
    for (const QString &path : QIcon::themeSearchPaths()) {
        parts << path;
        const QDir folder(path);
        for (const QString &theme : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir themeFolder(folder.filePath(theme));
            parts << theme + QLatin1Char(' ') + stamp(QFileInfo(themeFolder.path())) + QLatin1Char(' ')
                         + stamp(QFileInfo(themeFolder.filePath(QStringLiteral("index.theme")))) + QLatin1Char(' ')
                         + stamp(QFileInfo(themeFolder.filePath(QStringLiteral("icon-theme.cache"))));
        }
    }
    return parts.join(QLatin1Char('\n'));
}

PictureCache &pictureCache()
{
    useFallbackIconTheme();
    static PictureCache cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                  + QStringLiteral("/quillstone/pictures/first-paint"),
                              pictureSignature());
    return cache;
}

PictureCache::PictureCache(const QString &file, const QString &signature) : file_(file), signature_(signature)
{
    read();
}

void PictureCache::read()
{
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 format = 0;
    QString signature;
    in >> magic >> format;
    if (magic != kMagic || format != kFormat)
        return;
    in >> signature;
    if (signature != signature_)
        return;
    quint32 images = 0;
    in >> images;
    Images read;
    for (quint32 i = 0; i < images && in.status() == QDataStream::Ok; ++i) {
        QString name;
        Image image;
        quint32 pictures = 0;
        in >> name >> image.has >> pictures;
        for (quint32 p = 0; p < pictures && in.status() == QDataStream::Ok; ++p) {
            QSize devicePixels;
            double scale = 1;
            qint32 state = 0;
            QSize size;
            QByteArray bits;
            in >> devicePixels >> scale >> state >> size >> bits;
            if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide
                || bits.size() != qsizetype(size.width()) * size.height() * 4) {
                in.setStatus(QDataStream::ReadCorruptData);
                break;
            }
            QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
            std::memcpy(pixels.bits(), bits.constData(), size_t(bits.size()));
            image.pictures.append({devicePixels, scale, QIcon::State(state), QPixmap::fromImage(pixels)});
        }
        read.insert(name, image);
    }
    if (in.status() == QDataStream::Ok)
        read_ = read;
}

const PictureCache::Picture *PictureCache::find(const Image &image, const QSize &devicePixels, qreal scale,
                                                QIcon::State state)
{
    for (const Picture &picture : image.pictures)
        if (picture.devicePixels == devicePixels && qFuzzyCompare(picture.scale, scale) && picture.state == state)
            return &picture;
    return nullptr;
}

std::optional<bool> PictureCache::hasImage(const QString &name)
{
    const auto it = read_.constFind(name);
    if (it == read_.constEnd())
        return std::nullopt;
    keepHasImage(name, it->has);
    return it->has;
}

std::optional<QPixmap> PictureCache::picture(const QString &name, const QSize &devicePixels, qreal scale,
                                             QIcon::Mode mode, QIcon::State state)
{
    const auto it = read_.constFind(name);
    if (it == read_.constEnd())
        return std::nullopt;
    const Picture *picture = find(*it, devicePixels, scale, state);
    if (!picture)
        return std::nullopt;
    keepPicture(name, devicePixels, scale, state, picture->pixmap);
    return mode == QIcon::Normal ? picture->pixmap : styledPixmap(mode, picture->pixmap);
}

void PictureCache::keepHasImage(const QString &name, bool has)
{
    if (keeping_)
        kept_[name].has = has;
}

void PictureCache::keepPicture(const QString &name, const QSize &devicePixels, qreal scale, QIcon::State state,
                               const QPixmap &normal)
{
    if (!keeping_ || normal.isNull())
        return;
    Image &image = kept_[name];
    image.has = true;
    if (!find(image, devicePixels, scale, state))
        image.pictures.append({devicePixels, scale, state, normal});
}

bool PictureCache::sameLookUps(const Images &a, const Images &b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.constEnd() || other->has != it->has || other->pictures.size() != it->pictures.size())
            return false;
        for (const Picture &picture : it->pictures)
            if (!find(*other, picture.devicePixels, picture.scale, picture.state))
                return false;
    }
    return true;
}

void PictureCache::save()
{
    if (!keeping_)
        return;
    keeping_ = false;
    if (sameLookUps(kept_, read_))
        return;
    // A cache: a failure to write it costs the next start time, nothing more.
    QDir().mkpath(QFileInfo(file_).path());
    QSaveFile file(file_);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    out << kMagic << kFormat << signature_ << quint32(kept_.size());
    for (auto it = kept_.constBegin(); it != kept_.constEnd(); ++it) {
        out << it.key() << it->has << quint32(it->pictures.size());
        for (const Picture &picture : it->pictures) {
            const QImage pixels = picture.pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            out << picture.devicePixels << double(picture.scale) << qint32(picture.state) << pixels.size()
                << QByteArray(reinterpret_cast<const char *>(pixels.constBits()), pixels.sizeInBytes());
        }
    }
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace app
