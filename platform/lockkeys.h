#pragma once
// The four lock keys as the status bar shows them. Caps Lock and Num Lock are
// the X server's keyboard indicators. Scroll Lock and Insert have no toggle on
// a standard X11 keymap, so this object keeps one for each itself, flipped by
// every key press the program receives (auto-repeat aside), starting off.
// Whether a key is held down comes from the server's key map. Without an X11
// display every key reads as off and not held.

#include "platform/seams.h"

#include <QObject>

namespace platform {

class LockKeys : public QObject {
    Q_OBJECT
public:
    // Watches the application's key presses; needs the application object.
    explicit LockKeys(QObject *parent = nullptr);

    LockKeyState state() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool scrollOn_ = false;
    bool insertOn_ = false;
};

} // namespace platform
