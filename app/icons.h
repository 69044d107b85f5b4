#pragma once
// The program's images. A command shows the icon theme's image of its name
// (platform/themeicon.h), or one of the program's own symbols for what no
// theme draws. Images are drawn when first shown.

#include "app/formdesign.h"

#include <QIcon>

// The image of the component's row; null for one that shows none.

namespace app {

QIcon commandIcon(const Component &component);
// The program's own image: the frame, the document windows, the tray.
QIcon applicationIcon();
// The image of the plug-in menu items.
QIcon pluginIcon();
// The picture in another look than the normal one, as the style draws it.
QPixmap styledPixmap(QIcon::Mode mode, const QPixmap &normal);
// One of the program's own symbols by name ("quillstone-form"); null when there is none.
QIcon symbolIcon(const QString &name);

} // namespace app
