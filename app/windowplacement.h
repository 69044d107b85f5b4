#pragma once

// Where the frame stands on the desktop, kept in config.ini between runs:
// section WINDOW, the window's place and size in its normal state (Left, Top,
// Width, Height) and whether it is maximised (Maximized).

class QWidget;

namespace platform {
class Settings;
} // namespace platform

namespace app {

// Puts the frame where it stood last, as far as the screens still show it;
// the first time, the designed size centred on the screen.
void restoreWindowPlacement(QWidget &frame, const platform::Settings &settings);

// Throws FileError when config.ini cannot be written.
void saveWindowPlacement(const QWidget &frame, const platform::Settings &settings);

} // namespace app
