#pragma once

// Makes a hidden top-level window appear minimised when it is next shown. On
// X11 that is the initial state of its WM_HINTS, which Qt sets only when its
// own copy of the window state changes, not after a minimise the window
// manager made; elsewhere nothing is done.

class QWidget;

namespace app {

void mapMinimisedNextTime(QWidget &window);

} // namespace app
