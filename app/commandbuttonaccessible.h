#pragma once
// What assistive tools (AT-SPI on Linux) learn of a command's tool button:
// its hint as its name and the shortcut of the command's menu item as its key
// binding. Qt's own view of a tool button knows only a shortcut of the button
// itself, which a command's button cannot have beside its menu item.

#include <QKeySequence>

class QToolButton;

namespace app {

// Gives the button that view for as long as it lives.
void describeCommandButton(QToolButton *button, const QKeySequence &shortcut);

} // namespace app
