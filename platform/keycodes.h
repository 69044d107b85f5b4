#pragma once
// Windows virtual-key codes for the key-code button. Under X11 the keycode
// names the physical key whatever the layout and the modifiers, so it decides;
// the keypad, whose keys carry two meanings, is decided by its keysym. Where
// no native code exists (offscreen, synthetic events) Qt's key decides.

#include <QtGlobal>

namespace platform {

struct PressedKey {
    quint32 nativeScanCode = 0;   // the X keycode; 0 when unknown
    quint32 nativeVirtualKey = 0; // the X keysym; 0 when unknown
    int qtKey = 0;                // Qt::Key
    bool keypad = false;          // Qt::KeypadModifier
};

// The code in decimal terms (65 for A, 32 for the space bar, 112 for F1);
// 0 for a key that has none.
int virtualKeyCode(const PressedKey &key);

} // namespace platform
