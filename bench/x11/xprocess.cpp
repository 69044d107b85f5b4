#include "xprocess.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace xbench {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

namespace {

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

long windowPid(Display *display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success
        && data && items == 1 && format == 32)
        pid = *reinterpret_cast<long *>(data);
    if (data)
        XFree(data);
    return pid;
}

// The window of the process at or below `window` (the window manager's frame
// holds the program's own window).
Window findOwnWindow(Display *display, Window window, pid_t pid)
{
    if (windowPid(display, window) == pid)
        return window;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i)
        found = findOwnWindow(display, children[i], pid);
    if (children)
        XFree(children);
    return found;
}

void largestOwnWindow(Display *display, Window window, pid_t pid, Window &best, long &bestArea)
{
    XWindowAttributes attributes;
    if (windowPid(display, window) == pid && XGetWindowAttributes(display, window, &attributes)
        && attributes.map_state == IsViewable && long(attributes.width) * attributes.height > bestArea) {
        best = window;
        bestArea = long(attributes.width) * attributes.height;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        largestOwnWindow(display, children[i], pid, best, bestArea);
    if (children)
        XFree(children);
}

bool waitForEvent(Display *display, double deadlineMs)
{
    while (!XPending(display)) {
        const double left = deadlineMs - nowMs();
        if (left <= 0)
            return false;
        const int fd = ConnectionNumber(display);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{static_cast<time_t>(left / 1000), static_cast<suseconds_t>(std::fmod(left, 1000.0) * 1000)};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
    return true;
}

long cpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // Fields after the command name, which may hold spaces: utime is the 14th.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

} // namespace

Started startAndWaitForMap(Display *display, const std::vector<std::string> &argv, double timeoutMs)
{
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);

    Started started;
    started.startMs = nowMs();
    started.pid = fork();
    if (started.pid < 0)
        fail("fork failed");
    if (started.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);   // never outlive the benchmark
        // Where the program's start-up timeline counts from (app/startuptimeline.h).
        setenv("QS_EXEC_MS", std::to_string(nowMs()).c_str(), 1);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
        _exit(127);
    }
    const double deadline = started.startMs + timeoutMs;
    while (waitForEvent(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify)
            continue;
        if (Window own = findOwnWindow(display, event.xmap.window, started.pid)) {
            started.mappedMs = nowMs();
            started.window = own;
            XSelectInput(display, root, NoEventMask);
            return started;
        }
    }
    stop(started.pid);
    fail(argv[0] + std::string(": no window mapped in time"));
}

Window mainWindow(Display *display, pid_t pid)
{
    Window best = 0;
    long area = 0;
    largestOwnWindow(display, DefaultRootWindow(display), pid, best, area);
    return best;
}

double waitForIdle(pid_t pid, double quietMs, double timeoutMs)
{
    const double start = nowMs();
    long last = cpuTicks(pid);
    double lastChange = start;
    while (nowMs() - start < timeoutMs) {
        usleep(20 * 1000);
        const long ticks = cpuTicks(pid);
        if (ticks != last) {
            last = ticks;
            lastChange = nowMs();
        } else if (nowMs() - lastChange >= quietMs) {
            break;
        }
    }
    return lastChange;
}

long residentKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

double quantile(std::vector<double> &samples, double q)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const double at = q * (samples.size() - 1);
    const size_t below = static_cast<size_t>(at);
    const size_t above = std::min(below + 1, samples.size() - 1);
    return samples[below] + (samples[above] - samples[below]) * (at - below);
}

} // namespace xbench
