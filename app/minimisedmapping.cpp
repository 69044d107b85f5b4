#include "app/minimisedmapping.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace app {

void mapMinimisedNextTime(QWidget &window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    const auto id = Window(window.winId());
    XWMHints *hints = XGetWMHints(display, id);
    if (!hints)
        hints = XAllocWMHints();
    if (!hints)
        return;
    hints->flags |= StateHint;
    hints->initial_state = IconicState;
    XSetWMHints(display, id, hints);
    XFree(hints);
    XFlush(display);
}

} // namespace app
