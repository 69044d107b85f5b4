#pragma once
// What the frame's timer writes into the status bars once a second: the active
// document's font, character and line counts and file name, the date and
// time, and the four lock keys. While no document window is active nothing
// changes, so the clock stands still and the last values stay.

#include <QString>

namespace document {
class TForm2;
} // namespace document

namespace platform {
struct Seams;
} // namespace platform

namespace app {

class StatusBar;

class StatusRefresh {
public:
    StatusRefresh(StatusBar &upper, StatusBar &lower, platform::Seams &seams);

    // One tick for the active document window (null: none). An error is
    // shown in the error box; further ticks wait until it is closed.
    void tick(document::TForm2 *active);

private:
    void refresh(document::TForm2 &document);

    StatusBar &upper_; // StatusBar2: caret, file, font, lines, characters, clock
    StatusBar &lower_; // StatusBar1: hint and lock keys
    platform::Seams &seams_;
    bool showingError_ = false;
};

} // namespace app
