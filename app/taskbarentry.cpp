#include "app/taskbarentry.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace app {

namespace {

Display *x11Display()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A withdrawn window's state is read by the window manager when it is mapped.
void setStateOfUnmapped(Display *display, Window window, Atom state, Atom skip, bool shown)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    QList<Atom> atoms;
    if (XGetWindowProperty(display, window, state, 0, 1024, False, XA_ATOM, &type, &format, &count, &remaining, &data)
            == Success
        && data) {
        if (type == XA_ATOM && format == 32)
            for (unsigned long i = 0; i < count; ++i)
                atoms.append(reinterpret_cast<Atom *>(data)[i]);
        XFree(data);
    }
    atoms.removeAll(skip);
    if (!shown)
        atoms.append(skip);
    XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(atoms.constData()), int(atoms.size()));
}

// A mapped window's state belongs to the window manager: ask it.
void askWindowManager(Display *display, Window window, Atom state, Atom skip, bool shown)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = state;
    event.xclient.format = 32;
    event.xclient.data.l[0] = shown ? 0 : 1; // _NET_WM_STATE_REMOVE, _NET_WM_STATE_ADD
    event.xclient.data.l[1] = long(skip);
    event.xclient.data.l[3] = 1; // from an ordinary application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

} // namespace

void setTaskbarEntryShown(QWidget &window, bool shown)
{
    Display *display = x11Display();
    if (!display)
        return;
    const auto id = Window(window.winId());
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom skip = XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False);
    if (window.isVisible())
        askWindowManager(display, id, state, skip, shown);
    else
        setStateOfUnmapped(display, id, state, skip, shown);
    XFlush(display);
}

} // namespace app
