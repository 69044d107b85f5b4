#pragma once
// Real keys on the X server, pressed through XTEST, for the tests that run on
// X11. Include it after every Qt header: the X headers define KeyPress, None
// and Bool.

#include <QGuiApplication>
#include <QTest>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <initializer_list>
#include <iterator>

namespace xtest {

inline Display *display()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
}

inline void key(KeySym symbol, bool down)
{
    XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), symbol), down, CurrentTime);
    XSync(display(), False);
}

// Presses the keys together, the last one tapped, and lets Qt take them.
inline void press(std::initializer_list<KeySym> keys)
{
    for (KeySym k : keys)
        key(k, true);
    for (auto k = std::rbegin(keys); k != std::rend(keys); ++k)
        key(*k, false);
    QTest::qWait(50);
}

} // namespace xtest
