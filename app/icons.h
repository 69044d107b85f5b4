#pragma once
// The program's images. A command shows the icon theme's image of its name,
// the desktop's theme first and breeze behind it, or one of the program's
// own symbols for what no theme draws. Images are drawn when first shown.

#include "app/formdesign.h"

#include <QIcon>

// The image of the component's row; null for one that shows none.

namespace app {

QIcon commandIcon(const Component &component);
// The program's own image: the frame, the document windows, the tray.
QIcon applicationIcon();
// The image of the plug-in menu items.
QIcon pluginIcon();
// One of the program's own symbols by name ("quillstone-form"); null when there is none.
QIcon symbolIcon(const QString &name);

} // namespace app
