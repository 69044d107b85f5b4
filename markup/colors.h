#pragma once
// Colours as HTML colour values, and the colours offered by the colour box
// `colorb`. System colours depend on the desktop's colour scheme, so here
// they are only named; the frame resolves them from its palette.

#include <QList>
#include <QString>

namespace markup {

// Six hexadecimal digits, upper case, red then green then blue, no "#":
// (255, 0, 0) gives "FF0000", (10, 11, 12) gives "0A0B0C". A component
// outside 0..255 is clamped into it.
QString ColorToHtmlHex(int red, int green, int blue);
// The same for a colour in QRgb layout (0xAARRGGBB); alpha is ignored.
QString ColorToHtmlHex(quint32 rgb);

struct NamedColor {
    QString name;
    int red;
    int green;
    int blue;
};

// The 16 standard colours, black first, then the 4 extended ones (money
// green, sky blue, cream, medium gray): the plain colours of `colorb`.
QList<NamedColor> standardColors();

// The element of the colour scheme a system colour stands for. The names
// are those of QPalette::ColorRole in the Active group, except DisabledText,
// which is Text in the Disabled group.
enum class SystemColorRole {
    Window,
    WindowText,
    Base,
    Text,
    Button,
    ButtonText,
    Light,
    Midlight,
    Dark,
    Shadow,
    Highlight,
    HighlightedText,
    ToolTipBase,
    ToolTipText,
    Link,
    DisabledText,
};

struct SystemColor {
    QString name;
    SystemColorRole role;
};

// The system colours of `colorb`, listed after the standard colours.
QList<SystemColor> systemColors();

} // namespace markup
