#include "platform/x11keyboard.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace platform {

namespace x11keyboard {
namespace {

Display *display()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool indicatorOn(Display *display, const char *name)
{
    int index = 0;
    Bool on = False;
    return XkbGetNamedIndicator(display, XInternAtom(display, name, False), &index, &on, nullptr, nullptr) && on;
}

bool held(Display *display, const char (&keys)[32], KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    return code != 0 && (keys[code / 8] & (1 << (code % 8))) != 0;
}

} // namespace

std::optional<Snapshot> read()
{
    Display *x = display();
    if (!x)
        return std::nullopt;
    char keys[32] = {};
    XQueryKeymap(x, keys);
    Snapshot s;
    s.capsOn = indicatorOn(x, "Caps Lock");
    s.numOn = indicatorOn(x, "Num Lock");
    s.capsHeld = held(x, keys, XK_Caps_Lock);
    s.numHeld = held(x, keys, XK_Num_Lock);
    s.scrollHeld = held(x, keys, XK_Scroll_Lock);
    s.insertHeld = held(x, keys, XK_Insert);
    return s;
}

} // namespace x11keyboard

} // namespace platform
