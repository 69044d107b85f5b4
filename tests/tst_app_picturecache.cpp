// The pictures of the first paint kept from one start to the next: the next
// start draws what the theme and the program's own symbols drew, in every
// look, without asking the theme; a change of the themes, a damaged file or
// a start that looked up nothing new behave.

#include "app/icons.h"
#include "app/picturecache.h"
#include "platform/themeicon.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace app;
using namespace platform;

namespace {

// The name serves twice: as the file name of the picture in the test's theme and as the name asked
// of the icon lookup.
const QString kImage = QStringLiteral("quillstone-test-image");

// QImage's comparison also looks at the pixel format, so both sides are brought to one format
// before they are compared.
QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A theme of one image: a red square with a blue edge.
void writeTheme(const QString &folder, const QString &name)
{
    // Makes the theme's folder and its "16" folder in one call; the index file and the picture
    // below can't be written until these exist.
    QDir(folder).mkpath(name + QStringLiteral("/16"));
    QFile index(folder + QLatin1Char('/') + name + QStringLiteral("/index.theme"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    // The index names one directory of fixed size 16, which is where the picture is saved. Without
    // this entry the icon lookup would not search that folder.
    index.write("[Icon Theme]\nName=Test\nDirectories=16\n\n[16]\nSize=16\nType=Fixed\n");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Colours the top row alone, y = 0; the other 15 rows stay red.
    for (int i = 0; i < 16; ++i)
        image.setPixel(i, 0, qRgb(0, 0, 255));
    QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral("/16/") + kImage + QStringLiteral(".png")));
}

} // namespace

class PictureCacheTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void theNextStartDrawsWhatTheThemeDrewWithoutIt_data();
    void theNextStartDrawsWhatTheThemeDrewWithoutIt();
    void anotherSignatureOrADamagedFileKeepsNothing_data();
    void anotherSignatureOrADamagedFileKeepsNothing();
    void aStartThatLookedUpNothingNewWritesNothing();
    void theProgramsOwnSymbolsAreKeptToo_data();
    void theProgramsOwnSymbolsAreKeptToo();
    void theSignatureFollowsTheThemes();

private:
    QString file() const { return home_.filePath(QStringLiteral("cache/first-paint")); }
    // A start's cache, read from the file and in use from now on; it lives
    // as long as the test, as the program's lives as long as the program.
    PictureCache &start(const QString &signature)
    {
        // The caches are held by pointer, so the reference returned, and the one given to
        // useThemePictures, stay good when the vector grows. A second call stands for the next
        // start: it reads the file again and takes the place of the cache in use.
        starts_.push_back(std::make_unique<PictureCache>(file(), signature));
        useThemePictures(*starts_.back());
        return *starts_.back();
    }

    QTemporaryDir home_;
    // Not emptied between tests, as one test object serves all of them. Declared after home_, it
    // is destroyed before the folder is removed.
    std::vector<std::unique_ptr<PictureCache>> starts_;
};

// Qt Test runs this before every test and every data row, so each begins with no cache file and
// with the theme "kept".
void PictureCacheTest::init()
{
    useFallbackIconTheme();
    // This removes the folder itself along with its contents, so it has to be made again before
    // the theme is written.
    QDir(home_.path()).removeRecursively();
    QDir().mkpath(home_.path());
    writeTheme(home_.path(), QStringLiteral("kept"));
    // With the test's folder as the one search path, themes installed on the machine cannot supply
    // the pictures.
    QIcon::setThemeSearchPaths({home_.path()});
    QIcon::setThemeName(QStringLiteral("kept"));
}

void PictureCacheTest::theNextStartDrawsWhatTheThemeDrewWithoutIt_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << int(QIcon::Normal);
    QTest::newRow("disabled") << int(QIcon::Disabled);
    QTest::newRow("selected") << int(QIcon::Selected);
}

void PictureCacheTest::theNextStartDrawsWhatTheThemeDrewWithoutIt()
{
    QFETCH(int, mode);
    const auto look = QIcon::Mode(mode);
    // The picture to compare with is taken straight from Qt, not through themeIcon, before any
    // cache of this test is in use.
    const QImage fromTheme = pixels(QIcon::fromTheme(kImage).pixmap(QSize(16, 16), look));
    QVERIFY(!fromTheme.isNull());

    PictureCache &first = start(QStringLiteral("themes"));
    const QIcon drawnFirst = themeIcon(kImage);
    QVERIFY(!drawnFirst.isNull());
    // Drawing comes before saving, so the look under test has been asked for by the time the file
    // is written.
    QCOMPARE(pixels(drawnFirst.pixmap(QSize(16, 16), look)), fromTheme);
    first.save();
    QVERIFY(QFile::exists(file()));

    // The theme is gone; what the next start draws comes from the file alone.
    QIcon::setThemeName(QStringLiteral("gone"));
    // Proves that the theme can no longer answer; otherwise the pictures below might still come
    // from it.
    QVERIFY(QIcon::fromTheme(kImage).isNull());
    // The same signature as the first start, without which the file's contents would be refused.
    start(QStringLiteral("themes"));
    const QIcon drawnNext = themeIcon(kImage);
    QVERIFY(!drawnNext.isNull());
    QCOMPARE(pixels(drawnNext.pixmap(QSize(16, 16), look)), fromTheme);
    // A name that was not kept still gives a null icon, so the cache does not claim images it does
    // not have.
    QVERIFY(themeIcon(QStringLiteral("quillstone-no-such-image")).isNull());
}

void PictureCacheTest::anotherSignatureOrADamagedFileKeepsNothing_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<int>("keptBytes");
    // A length of -1 leaves the file whole, so that the signature is the one difference in this
    // row. The other two rows keep the signature and cut the file.
    QTest::newRow("other themes") << QStringLiteral("other themes") << -1;
    QTest::newRow("cut short") << QStringLiteral("themes") << 200;
    QTest::newRow("header alone") << QStringLiteral("themes") << 8;
}

void PictureCacheTest::anotherSignatureOrADamagedFileKeepsNothing()
{
    QFETCH(QString, signature);
    QFETCH(int, keptBytes);
    {
        PictureCache &first = start(QStringLiteral("themes"));
        QVERIFY(!themeIcon(kImage).pixmap(QSize(16, 16)).isNull());
        first.save();
    }
    if (keptBytes >= 0) {
        QFile damaged(file());
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // If the file were shorter than the length to keep, resize would lengthen it instead of
        // cutting it, and the row would test something else.
        QVERIFY(damaged.size() > keptBytes);
        QVERIFY(damaged.resize(keptBytes));
    }
    // Made directly and not through start(), because the cache itself is questioned here and need
    // not be put in use.
    PictureCache next(file(), signature);
    QVERIFY(!next.hasImage(kImage));
    QVERIFY(!next.picture(kImage, QSize(16, 16), 1.0, QIcon::Normal, QIcon::Off));
}

void PictureCacheTest::aStartThatLookedUpNothingNewWritesNothing()
{
    {
        PictureCache &first = start(QStringLiteral("themes"));
        QVERIFY(!themeIcon(kImage).isNull());
        QVERIFY(!themeIcon(kImage).pixmap(QSize(16, 16)).isNull());
        first.save();
    }
    // The file's time tells whether it was written. It is set a day back, so that any new write
    // shows clearly, however fast the test runs.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    {
        QFile kept(file());
        QVERIFY(kept.open(QIODevice::ReadWrite));
        QVERIFY(kept.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Repeats the lookup and the drawing of a start, then saves; the size alone decides whether
    // there is something new to keep.
    const auto startAgain = [this](const QSize &size) {
        PictureCache &next = start(QStringLiteral("themes"));
        QVERIFY(!themeIcon(kImage).isNull());
        QVERIFY(!themeIcon(kImage).pixmap(size).isNull());
        next.save();
    };
    startAgain(QSize(16, 16));
    // A fresh QFileInfo reads the time from the disk; one held from before could answer with a
    // remembered value.
    QCOMPARE(QFileInfo(file()).lastModified(), old);
    // A picture at another size is news.
    startAgain(QSize(32, 32));
    QVERIFY(QFileInfo(file()).lastModified() > old);
}

void PictureCacheTest::theProgramsOwnSymbolsAreKeptToo_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("normal") << int(QIcon::Normal);
    QTest::newRow("disabled") << int(QIcon::Disabled);
}

void PictureCacheTest::theProgramsOwnSymbolsAreKeptToo()
{
    QFETCH(int, mode);
    const auto look = QIcon::Mode(mode);
    const QString symbol = QStringLiteral("quillstone-form");
    const QImage drawn = pixels(symbolIcon(symbol).pixmap(QSize(16, 16), look));
    QVERIFY(!drawn.isNull());
    {
        PictureCache &first = start(QStringLiteral("themes"));
        QCOMPARE(pixels(symbolIcon(symbol).pixmap(QSize(16, 16), look)), drawn);
        first.save();
    }
    PictureCache &next = start(QStringLiteral("themes"));
    // The key is the word "symbol", a space and the resource path. The Normal picture is asked for
    // in the disabled row too, although that start asked for the disabled look: it must be in the
    // file whichever look was drawn.
    QVERIFY(next.picture(QStringLiteral("symbol :/icons/") + symbol + QStringLiteral(".svg"), QSize(16, 16), 1.0,
                         QIcon::Normal, QIcon::Off));
    QCOMPARE(pixels(symbolIcon(symbol).pixmap(QSize(16, 16), look)), drawn);
}

void PictureCacheTest::theSignatureFollowsTheThemes()
{
    const QString before = pictureSignature();
    // Asked twice with nothing changed, it must be equal, or each start would throw away the file
    // of the one before.
    QCOMPARE(pictureSignature(), before);
    QIcon::setThemeName(QStringLiteral("other"));
    QVERIFY(pictureSignature() != before);
    QIcon::setThemeName(QStringLiteral("kept"));
    // Going back to the first theme restores the first signature, so it depends on the state of
    // the themes and not on how often they changed.
    QCOMPARE(pictureSignature(), before);

    // A theme's index file written again, as an update of the theme does.
    QFile index(home_.filePath(QStringLiteral("kept/index.theme")));
    QVERIFY(index.open(QIODevice::ReadWrite));
    // The time moves back two days, not forward: a changed time counts even when it is older.
    QVERIFY(index.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    index.close();
    QVERIFY(pictureSignature() != before);
    // A new value to compare with, since the signature already differs from the first one and the
    // next check would pass without the added theme.
    const QString updated = pictureSignature();
    // A theme put beside the others.
    writeTheme(home_.path(), QStringLiteral("added"));
    // The theme in use is still "kept"; another theme's folder appearing beside it is enough to
    // change the signature.
    QVERIFY(pictureSignature() != updated);
}

QTEST_MAIN(PictureCacheTest)
#include "tst_app_picturecache.moc"
