#pragma once
// What the program sets up around its application object.

#include <QString>

// As root the browser engine starts only without its sandbox. Switches the
// sandbox off then, unless it is off already, and returns the notice to
// give on standard error; an empty text when nothing was switched.

namespace app {

QString switchOffBrowserSandboxAsRoot(bool root);

// The application's name and desktop entry. It sets no display name, which
// X11 would append to every window title.
void setUpApplication();
// The application's image for its windows: drawn at every size a window
// manager may ask for and handed to it whole, so it is set once the frame
// has first been painted.
void setApplicationImage();

} // namespace app
