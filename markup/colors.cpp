#include "markup/colors.h"

#include <QtGlobal>

namespace markup {

QString ColorToHtmlHex(int red, int green, int blue)
{
    return QString::asprintf("%02X%02X%02X", qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
}

QString ColorToHtmlHex(quint32 rgb)
{
    return ColorToHtmlHex(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

QList<NamedColor> standardColors()
{
    // clang-format off
    return {
        {QStringLiteral("Black"), 0x00, 0x00, 0x00},
        {QStringLiteral("Maroon"), 0x80, 0x00, 0x00},
        {QStringLiteral("Green"), 0x00, 0x80, 0x00},
        {QStringLiteral("Olive"), 0x80, 0x80, 0x00},
        {QStringLiteral("Navy"), 0x00, 0x00, 0x80},
        {QStringLiteral("Purple"), 0x80, 0x00, 0x80},
        {QStringLiteral("Teal"), 0x00, 0x80, 0x80},
        {QStringLiteral("Gray"), 0x80, 0x80, 0x80},
        {QStringLiteral("Silver"), 0xC0, 0xC0, 0xC0},
        {QStringLiteral("Red"), 0xFF, 0x00, 0x00},
        {QStringLiteral("Lime"), 0x00, 0xFF, 0x00},
        {QStringLiteral("Yellow"), 0xFF, 0xFF, 0x00},
        {QStringLiteral("Blue"), 0x00, 0x00, 0xFF},
        {QStringLiteral("Fuchsia"), 0xFF, 0x00, 0xFF},
        {QStringLiteral("Aqua"), 0x00, 0xFF, 0xFF},
        {QStringLiteral("White"), 0xFF, 0xFF, 0xFF},
        {QStringLiteral("Money Green"), 0xC0, 0xDC, 0xC0},
        {QStringLiteral("Sky Blue"), 0xA6, 0xCA, 0xF0},
        {QStringLiteral("Cream"), 0xFF, 0xFB, 0xF0},
        {QStringLiteral("Medium Gray"), 0xA0, 0xA0, 0xA4},
    };
    // clang-format on
}

QList<SystemColor> systemColors()
{
    using R = SystemColorRole;
    return {
        {QStringLiteral("Window Background"), R::Base},
        {QStringLiteral("Window Text"), R::Text},
        {QStringLiteral("Menu"), R::Window},
        {QStringLiteral("Menu Text"), R::WindowText},
        {QStringLiteral("Button Face"), R::Button},
        {QStringLiteral("Button Text"), R::ButtonText},
        {QStringLiteral("Button Highlight"), R::Light},
        {QStringLiteral("3D Light"), R::Midlight},
        {QStringLiteral("Button Shadow"), R::Dark},
        {QStringLiteral("3D Dark Shadow"), R::Shadow},
        {QStringLiteral("Highlight"), R::Highlight},
        {QStringLiteral("Highlight Text"), R::HighlightedText},
        {QStringLiteral("Info Background"), R::ToolTipBase},
        {QStringLiteral("Info Text"), R::ToolTipText},
        {QStringLiteral("Hot Light"), R::Link},
        {QStringLiteral("Gray Text"), R::DisabledText},
    };
}

} // namespace markup
