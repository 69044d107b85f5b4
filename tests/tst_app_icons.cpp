// The images of the commands: an icon-theme image or one of the program's own
// symbols for every tool button, never a drawn tile, and the symbols crisp on
// their pixel grid.

#include "app/formdesign.h"
#include "app/icons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace app;

namespace {

QImage rendered(const QIcon &icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void everyToolButtonHasAnImageOfItsOwnName();
    void aCommandsItemAndButtonShowOneImage();
    void symbolsKeepTheirPixelGrid_data();
    void symbolsKeepTheirPixelGrid();
    void programAndPluginImages();
};

void IconsTest::everyToolButtonHasAnImageOfItsOwnName()
{
    // Breeze stands in for whatever the desktop's theme lacks.
    QIcon::setThemeName(QStringLiteral("hicolor"));
    for (const Component &c : frameDesign()) {
        const QString image = QLatin1String(c.image);
        const bool toolButton = c.kind == Kind::TToolButton && !c.separator;
        QVERIFY2(!toolButton || !image.isEmpty(), c.name);
        if (image.isEmpty())
            continue;
        const QIcon icon = commandIcon(c);
        QVERIFY2(!icon.isNull(), c.name);
        // A theme image carries its name; a missing one would come back empty.
        if (!image.startsWith(QLatin1String("quillstone-")))
            QVERIFY2(QIcon::hasThemeIcon(image), qPrintable(image));
        QVERIFY2(hasInk(rendered(icon, 16)), c.name);
    }
}

void IconsTest::aCommandsItemAndButtonShowOneImage()
{
    for (const Component &item : frameDesign()) {
        if (item.kind != Kind::TMenuItem || !item.handler.isBuilt())
            continue;
        for (const Component &button : frameDesign())
            if (button.kind == Kind::TToolButton && button.handler == item.handler && button.tag == item.tag)
                QCOMPARE(QLatin1String(item.image), QLatin1String(button.image));
    }
}

void IconsTest::symbolsKeepTheirPixelGrid_data()
{
    QTest::addColumn<QString>("symbol");
    for (const char *name : {"quillstone-form", "quillstone-frameset", "quillstone-heading", "quillstone-line-break",
                             "quillstone-plugin", "quillstone-reverse", "quillstone-strip-tags",
                             "quillstone-template", "quillstone-transliterate", "quillstone-user-name"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void IconsTest::symbolsKeepTheirPixelGrid()
{
    QFETCH(QString, symbol);
    const QIcon icon = symbolIcon(symbol);
    QVERIFY(!icon.isNull());
    const QImage at16 = rendered(icon, 16);
    QVERIFY(hasInk(at16));
    // 22 pixels show the 16-pixel drawing centred, not a blurred enlargement.
    QCOMPARE(rendered(icon, 22).copy(3, 3, 16, 16), at16);
    QVERIFY(!hasInk(rendered(icon, 22).copy(0, 0, 22, 3)));
    // At 2× every pixel of the drawing becomes a block of four, edges stay sharp.
    const QImage at32 = rendered(icon, 32);
    int sharp = 0, pixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (qAlpha(at16.pixel(x, y)) != 255)
                continue;
            ++pixels;
            sharp += qAlpha(at32.pixel(2 * x, 2 * y)) == 255 && qAlpha(at32.pixel(2 * x + 1, 2 * y + 1)) == 255;
        }
    QVERIFY(pixels > 0);
    QCOMPARE(sharp, pixels);
}

void IconsTest::programAndPluginImages()
{
    QVERIFY(symbolIcon(QStringLiteral("no-such-symbol")).isNull());
    for (const QIcon &icon : {applicationIcon(), pluginIcon()}) {
        QVERIFY(!icon.isNull());
        for (int side : {16, 22, 32, 48, 128})
            QVERIFY(hasInk(rendered(icon, side)));
    }
    // Disabled images are drawn from the same picture, greyed.
    const QImage disabled = pluginIcon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QVERIFY(hasInk(disabled.convertToFormat(QImage::Format_ARGB32)));
    QVERIFY(disabled != rendered(pluginIcon(), 16));
}

QTEST_MAIN(IconsTest)
#include "tst_app_icons.moc"
