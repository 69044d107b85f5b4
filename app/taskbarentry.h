#pragma once

// Whether a top-level window has an entry in the desktop's task bar. On X11
// that is the window manager's _NET_WM_STATE_SKIP_TASKBAR state; elsewhere
// nothing is done.

class QWidget;

namespace app {

void setTaskbarEntryShown(QWidget &window, bool shown);

} // namespace app
