// Starts a program under X11 and reports, on one line, the milliseconds from
// exec until its window is mapped and its resident memory in KiB once it has
// been idle for a while; then ends it.
//   x11_startwatch PROGRAM [ARGS...]
#include "xprocess.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    const xbench::Started started = xbench::startAndWaitForMap(display, {argv + 1, argv + argc}, 30000);
    xbench::waitForIdle(started.pid, 300, 5000);
    const long rss = xbench::residentKib(started.pid);
    xbench::stop(started.pid);
    std::printf("%.1f %ld\n", started.mappedMs - started.startMs, rss);
    XCloseDisplay(display);
    return 0;
}
