#include "app/colorbox.h"

#include "markup/colors.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace app {

namespace {

constexpr int kSystemRole = Qt::UserRole + 1;

QPalette::ColorRole paletteRole(markup::SystemColorRole role)
{
    using R = markup::SystemColorRole;
    // clang-format off
    switch (role) {
    case R::Window: return QPalette::Window;
    case R::WindowText: return QPalette::WindowText;
    case R::Base: return QPalette::Base;
    case R::Text: return QPalette::Text;
    case R::Button: return QPalette::Button;
    case R::ButtonText: return QPalette::ButtonText;
    case R::Light: return QPalette::Light;
    case R::Midlight: return QPalette::Midlight;
    case R::Dark: return QPalette::Dark;
    case R::Shadow: return QPalette::Shadow;
    case R::Highlight: return QPalette::Highlight;
    case R::HighlightedText: return QPalette::HighlightedText;
    case R::ToolTipBase: return QPalette::ToolTipBase;
    case R::ToolTipText: return QPalette::ToolTipText;
    case R::Link: return QPalette::Link;
    case R::DisabledText: return QPalette::Text;
    }
    // clang-format on
    return QPalette::Window;
}

QColor systemColor(markup::SystemColorRole role)
{
    const QPalette palette = QApplication::palette();
    return role == markup::SystemColorRole::DisabledText ? palette.color(QPalette::Disabled, QPalette::Text)
                                                         : palette.color(QPalette::Active, paletteRole(role));
}

QIcon swatch(const QColor &color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    QPainter(&pixmap).drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

void fillColorBox(QComboBox &box)
{
    for (const markup::NamedColor &c : markup::standardColors()) {
        const QColor color(c.red, c.green, c.blue);
        box.addItem(swatch(color), c.name, color);
    }
    for (const markup::SystemColor &c : markup::systemColors()) {
        box.addItem(swatch(systemColor(c.role)), c.name);
        box.setItemData(box.count() - 1, int(c.role), kSystemRole);
    }
    box.setCurrentIndex(0); // black
}

QColor colorBoxColor(const QComboBox &box, int index)
{
    const QVariant role = box.itemData(index, kSystemRole);
    if (role.isValid())
        return systemColor(markup::SystemColorRole(role.toInt()));
    return box.itemData(index).value<QColor>();
}

} // namespace app
