#pragma once
// Work that a start can leave until later waits for the window's first
// paint, so that it never holds up what the person sees first.

#include <functional>

class QWidget;

namespace app {

// Runs the job once, from the event loop, after the window has first been
// painted (and its picture handed to the screen).
void afterFirstPaint(QWidget &window, std::function<void()> job);

} // namespace app
