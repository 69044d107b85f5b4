#pragma once
// The keyboard as the X server sees it: the lock indicators and the keys held
// down at this moment. Kept apart because the X headers define names (KeyPress,
// None, Bool) that clash with Qt's.

#include <optional>

namespace platform {

namespace x11keyboard {

struct Snapshot {
    bool capsOn = false;
    bool numOn = false;
    bool capsHeld = false;
    bool numHeld = false;
    bool scrollHeld = false;
    bool insertHeld = false;
};

// nullopt without an X11 display (the offscreen platform, Wayland).
std::optional<Snapshot> read();

} // namespace x11keyboard

} // namespace platform
