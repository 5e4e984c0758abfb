// Drives a drag over a window with XTEST and times each move until the X
// server reports the window's damage (XDAMAGE): what a user feels between
// moving the mouse and seeing the result.
//
//   drag_latency WINDOW X Y CELL MOVES
//
// WINDOW is the X window id, (X, Y) the grid's top-left in the window, CELL the
// grid pixels per image cell. Presses the left button over the first cell,
// moves MOVES times to a new cell each time, releases, and prints one line of
// microseconds per move ("timeout" for a move with no damage within a second).
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

// Waits for a damage event of the window; false after timeoutMs.
bool WaitForDamage(Display* display, int damageEvent, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: drag_latency WINDOW X Y CELL MOVES\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int gridX = std::atoi(argv[2]);
    const int gridY = std::atoi(argv[3]);
    const int cell = std::atoi(argv[4]);
    const int moves = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) ||
        !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "the X server lacks XTEST or DAMAGE\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), gridX, gridY, &rootX, &rootY,
                          &child);
    auto cellCentre = [&](int k, int& x, int& y) {
        x = rootX + (k % 31) * cell + cell / 2;
        y = rootY + ((k / 31) % 31) * cell + cell / 2;
    };
    const int screen = DefaultScreen(display);
    int x = 0, y = 0;
    cellCentre(0, x, y);
    XTestFakeMotionEvent(display, screen, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    WaitForDamage(display, eventBase, 1000);
    for (int k = 1; k <= moves; ++k) {
        XDamageSubtract(display, damage, None, None);
        XSync(display, False);
        while (XPending(display) > 0) {
            XEvent stale;
            XNextEvent(display, &stale);
        }
        cellCentre(k, x, y);
        const auto start = Clock::now();
        XTestFakeMotionEvent(display, screen, x, y, CurrentTime);
        XFlush(display);
        if (WaitForDamage(display, eventBase, 1000)) {
            const auto us =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
            std::printf("%lld\n", static_cast<long long>(us.count()));
        } else {
            std::printf("timeout\n");
        }
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
