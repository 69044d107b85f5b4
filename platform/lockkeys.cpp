#include "platform/lockkeys.h"

#include "platform/x11keyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace platform {

LockKeys::LockKeys(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

LockKeyState LockKeys::state() const
{
    const std::optional<x11keyboard::Snapshot> keyboard = x11keyboard::read();
    if (!keyboard)
        return {};
    LockKeyState s;
    s.caps = {keyboard->capsOn, keyboard->capsHeld};
    s.num = {keyboard->numOn, keyboard->numHeld};
    s.scroll = {scrollOn_, keyboard->scrollHeld};
    s.insert = {insertOn_, keyboard->insertHeld};
    return s;
}

bool LockKeys::eventFilter(QObject *watched, QEvent *event)
{
    // A key event passes through its window once and may then climb through
    // several widgets; only the window's counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat()) {
            if (key->key() == Qt::Key_Insert)
                insertOn_ = !insertOn_;
            else if (key->key() == Qt::Key_ScrollLock)
                scrollOn_ = !scrollOn_;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
