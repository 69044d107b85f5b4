// Key-to-repaint latency of an editor program under X11. Starts the program
// (which opens a large document), waits until it is idle, then sends keys
// through XTEST and times each until the next repaint of its window, which
// the X DAMAGE extension reports:
//   - Ctrl+End once: to the first repaint, and until the program is idle
//     again (the colours of the end of the text complete in that time);
//   - a typed character at the end of the text, `samples` times;
//   - a caret move (Left and Right in turn), `samples` times.
// Prints one "name value" line per figure (milliseconds).
//   x11_keylatency SAMPLES PROGRAM [ARGS...]
// With --while-page-loads the typed characters follow a first one and a
// pause long enough for the live preview to begin showing the page, and only
// repaints of the window's left half, the editor's, count:
//   x11_keylatency --while-page-loads SAMPLES PROGRAM [ARGS...]
// With --timeline it types one character at the end of the text instead and
// prints every repaint of the window in the next TIMELINE_MS, as
// "repaint MS X Y WIDTH HEIGHT" (MS since the key was sent, the area in the
// window), after a "window WIDTH HEIGHT" line:
//   x11_keylatency --timeline TIMELINE_MS PROGRAM [ARGS...]

#include "xprocess.h"

#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Watch {
    Display *display = nullptr;
    Window window = 0;
    Damage damage = 0;
    int damageEvent = 0;
    int leftOf = 0; // when set, only repaints left of this x count
};

// The time of the next repaint of the window, or -1 when none comes by the deadline.
double nextRepaint(Watch &w, double deadlineMs)
{
    for (;;) {
        while (XPending(w.display)) {
            XEvent event;
            XNextEvent(w.display, &event);
            if (event.type == w.damageEvent + XDamageNotify) {
                XDamageSubtract(w.display, w.damage, None, None);
                if (w.leftOf == 0 || reinterpret_cast<const XDamageNotifyEvent &>(event).area.x < w.leftOf)
                    return xbench::nowMs();
            }
        }
        if (xbench::nowMs() >= deadlineMs)
            return -1;
        usleep(200);
    }
}

// Swallows repaints until none has come for quietMs.
void settle(Watch &w, double quietMs)
{
    while (nextRepaint(w, xbench::nowMs() + quietMs) >= 0) {
    }
}

void press(Watch &w, KeySym sym, KeySym modifier = NoSymbol)
{
    const KeyCode code = XKeysymToKeycode(w.display, sym);
    const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(w.display, modifier);
    if (mod)
        XTestFakeKeyEvent(w.display, mod, True, CurrentTime);
    XTestFakeKeyEvent(w.display, code, True, CurrentTime);
    XFlush(w.display);
}

void release(Watch &w, KeySym sym, KeySym modifier = NoSymbol)
{
    XTestFakeKeyEvent(w.display, XKeysymToKeycode(w.display, sym), False, CurrentTime);
    if (modifier != NoSymbol)
        XTestFakeKeyEvent(w.display, XKeysymToKeycode(w.display, modifier), False, CurrentTime);
    XFlush(w.display);
}

// One key: milliseconds from the key press to the next repaint.
double timeKey(Watch &w, KeySym sym, KeySym modifier = NoSymbol)
{
    settle(w, 40);
    const double sent = xbench::nowMs();
    press(w, sym, modifier);
    const double painted = nextRepaint(w, sent + 10000);
    release(w, sym, modifier);
    if (painted < 0) {
        std::fprintf(stderr, "no repaint within 10 s of a key\n");
        std::exit(1);
    }
    return painted - sent;
}

// Every repaint of the window until the deadline, by the areas repainted.
void timeline(Watch &w, double durationMs)
{
    XDamageDestroy(w.display, w.damage);
    w.damage = XDamageCreate(w.display, w.window, XDamageReportRawRectangles);
    XSync(w.display, False);
    settle(w, 300);
    XWindowAttributes attributes;
    XGetWindowAttributes(w.display, w.window, &attributes);
    std::printf("window %d %d\n", attributes.width, attributes.height);
    const double sent = xbench::nowMs();
    press(w, XK_x);
    release(w, XK_x);
    while (xbench::nowMs() < sent + durationMs) {
        while (XPending(w.display)) {
            XEvent event;
            XNextEvent(w.display, &event);
            if (event.type != w.damageEvent + XDamageNotify)
                continue;
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            std::printf("repaint %.2f %d %d %d %d\n", xbench::nowMs() - sent, damage.area.x, damage.area.y,
                        damage.area.width, damage.area.height);
        }
        usleep(200);
    }
}

void report(const char *name, std::vector<double> samples)
{
    std::printf("%s_median %.2f\n", name, xbench::quantile(samples, 0.5));
    std::printf("%s_p90 %.2f\n", name, xbench::quantile(samples, 0.9));
    std::printf("%s_max %.2f\n", name, xbench::quantile(samples, 1.0));
}

} // namespace

int main(int argc, char **argv)
{
    const bool timelineOnly = argc > 1 && std::string(argv[1]) == "--timeline";
    const bool whilePageLoads = argc > 1 && std::string(argv[1]) == "--while-page-loads";
    if (timelineOnly || whilePageLoads) {
        --argc;
        ++argv;
    }
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s [--timeline|--while-page-loads] SAMPLES|TIMELINE_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const int samples = std::atoi(argv[1]);
    Watch w;
    w.display = XOpenDisplay(nullptr);
    int damageError = 0, major = 0, minor = 0, opcode = 0;
    if (!w.display || !XDamageQueryExtension(w.display, &w.damageEvent, &damageError)
        || !XTestQueryExtension(w.display, &opcode, &damageError, &major, &minor)) {
        std::fprintf(stderr, "%s: needs an X display with DAMAGE and XTEST\n", argv[0]);
        return 1;
    }
    const xbench::Started started = xbench::startAndWaitForMap(w.display, {argv + 2, argv + argc}, 60000);
    const double idle = xbench::waitForIdle(started.pid, 500, 60000);
    std::printf("load_ms %.1f\n", idle - started.startMs);
    w.window = xbench::mainWindow(w.display, started.pid);
    if (!w.window) {
        std::fprintf(stderr, "%s: the program shows no window\n", argv[2]);
        return 1;
    }
    w.damage = XDamageCreate(w.display, w.window, XDamageReportNonEmpty);
    XSetInputFocus(w.display, w.window, RevertToParent, CurrentTime);
    XSync(w.display, False);
    settle(w, 300);
    // Just after the caret blinks: its next blink, half a second away, can
    // then not pass for the jump's repaint. Each key afterwards restarts the
    // blink, and the keys come faster than that.
    nextRepaint(w, xbench::nowMs() + 1000);

    if (timelineOnly) {
        press(w, XK_End, XK_Control_L);
        release(w, XK_End, XK_Control_L);
        xbench::waitForIdle(started.pid, 500, 60000);
        timeline(w, samples);
        xbench::stop(started.pid);
        XCloseDisplay(w.display);
        return 0;
    }

    const double sent = xbench::nowMs();
    press(w, XK_End, XK_Control_L);
    const double first = nextRepaint(w, sent + 60000);
    release(w, XK_End, XK_Control_L);
    const double done = xbench::waitForIdle(started.pid, 500, 60000);
    std::printf("ctrl_end_first_repaint %.2f\n", first - sent);
    std::printf("ctrl_end_idle %.1f\n", done - sent);

    if (whilePageLoads) {
        // Each repaint rectangle on its own, to tell the editor's from the page's.
        XDamageDestroy(w.display, w.damage);
        w.damage = XDamageCreate(w.display, w.window, XDamageReportRawRectangles);
        XWindowAttributes attributes;
        XGetWindowAttributes(w.display, w.window, &attributes);
        w.leftOf = attributes.width / 2;
        press(w, XK_x);
        release(w, XK_x);
        // The live preview's pause, and the page begun.
        usleep(600 * 1000);
    }
    std::vector<double> typed, moved;
    for (int i = 0; i < samples; ++i)
        typed.push_back(timeKey(w, XK_x));
    xbench::waitForIdle(started.pid, 300, 10000);
    for (int i = 0; i < samples; ++i)
        moved.push_back(timeKey(w, i % 2 ? XK_Right : XK_Left));
    report("typed", typed);
    report("caret_move", moved);

    xbench::stop(started.pid);
    XCloseDisplay(w.display);
    return 0;
}
