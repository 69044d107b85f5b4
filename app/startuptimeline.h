#pragma once
// Where start-up spends its time, for the start-up benchmark and the test of
// what the first paint maps. With QS_STARTUP_TIMELINE naming a file, each
// mark adds a line "mark MS WHAT" to it, MS counted from QS_EXEC_MS (the
// monotonic clock's milliseconds when the program was started; from the
// first mark without it), and the frame's first paint adds a line "mapped
// NAME" for every library mapped by then. Without it nothing is done.

class QWidget;

namespace app {

namespace startuptimeline {

void mark(const char *what);
// The window's first paint (firstpaint.h): marked, with the libraries mapped
// then; with QS_QUIT_AT_FIRST_PAINT=1 the program then ends.
void watchFirstPaint(QWidget *window);

} // namespace startuptimeline

} // namespace app
