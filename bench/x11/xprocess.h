#pragma once
// What the X11 benchmarks share: starting a program, finding its top-level
// window once it is mapped, and watching the process until it is idle.

#include <X11/Xlib.h>

#include <string>
#include <sys/types.h>
#include <vector>

namespace xbench {

// Milliseconds on the monotonic clock.
double nowMs();

struct Started {
    pid_t pid = -1;
    Window window = 0;     // the program's own top-level window (not the frame)
    double startMs = 0;    // just before exec
    double mappedMs = 0;   // when the window manager mapped the window
};

// Runs argv and waits until a window of the new process is mapped. Exits the
// benchmark with a message when it is not mapped within timeoutMs.
Started startAndWaitForMap(Display *display, const std::vector<std::string> &argv, double timeoutMs);

// The largest viewable top-level window of the process (a program may map a
// passing window, a progress box, before its main one); 0 when none.
Window mainWindow(Display *display, pid_t pid);

// Waits until the process has used no processor time for quietMs; returns
// the time the last use was seen. Gives up after timeoutMs.
double waitForIdle(pid_t pid, double quietMs, double timeoutMs);

// Resident memory of the process in KiB, 0 when it cannot be read.
long residentKib(pid_t pid);

// Ends the process and reaps it.
void stop(pid_t pid);

// Median and quantile of samples (sorted in place).
double quantile(std::vector<double> &samples, double q);

} // namespace xbench
