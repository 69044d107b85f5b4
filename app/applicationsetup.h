#pragma once
// What the program sets up around its application object.

#include <QString>

// As root the browser engine starts only without its sandbox. Switches the
// sandbox off then, unless it is off already, and returns the notice to
// give on standard error; an empty text when nothing was switched.

namespace app {

QString switchOffBrowserSandboxAsRoot(bool root);

// The application's name, desktop entry and image. It sets no display
// name, which X11 would append to every window title.
void setUpApplication();

} // namespace app
