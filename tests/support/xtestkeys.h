#pragma once
// Real keys and mouse clicks on the X server, through XTEST, for the tests
// that run on X11. Include it after every Qt header: the X headers define KeyPress, None
// and Bool.

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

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

// Clicks the left button at a point of the widget, as the pointer would.
inline void click(const QWidget *widget, const QPoint &point)
{
    const QPoint at = widget->mapToGlobal(point) * widget->devicePixelRatioF();
    // Moved onto the point, so the window under it sees the pointer come in
    // even where the pointer stood there already.
    XTestFakeMotionEvent(display(), -1, at.x() + 1, at.y() + 1, CurrentTime);
    XSync(display(), False);
    QTest::qWait(20);
    XTestFakeMotionEvent(display(), -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    XSync(display(), False);
    QTest::qWait(50);
}

} // namespace xtest
