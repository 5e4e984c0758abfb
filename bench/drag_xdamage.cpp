// Drives a drag over a window with XTEST, as a real pointer would, and times
// each move from the fake motion to the moment the X server reports the
// window's damage (XDamage): the whole road of a move, the program's repaint
// and its pixels arriving in the server. The drag snakes over the 32 by 32
// cells, one cell per move; each pass over the grid starts with a press, with
// the left button on even passes and the right on odd ones, so every move
// changes its cell. With --band the drag is a rubber band instead: one press
// on cell 0,0, then the far corner moves along the diagonal to the grid's far
// corner and back, one cell per move. With --select the press grabs the
// middle cell, 16,16, and the moves go one cell right and back again, the
// grabbed block with them. With --rows the snake changes buttons at the start
// of every row instead of every pass, so that a spray lands on cells of the
// other colour. A move of the snake that shows nothing within 200 ms (a
// stamp pushed against the edge, a spray whose dots all fall on cells of its
// colour) is counted as unchanged rather than timed. Prints one line of results:
//   moves=N median_ms=.. p99_ms=.. max_ms=.. over_frame=.. timeouts=..
//   unchanged=.. cpu_program_ms=.. cpu_server_ms=.. cpu_per_move_ms=..
// (CPU per move of the program and the X server together, from /proc).
// With TIMES, each timed move's time is also written there, one a line, in
// order.
//   drag_xdamage [--band|--select|--rows] WINDOW X Y SIDE MOVES PROGRAM_PID SERVER_PID
//                [TIMES]
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// User plus system time of a process in clock ticks, or -1 when unreadable.
long CpuTicks(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0;
    long stime = 0;
    // After the name: state is field 3, utime field 14, stime field 15.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) utime = std::atol(field.c_str());
        if (index == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

double TicksToMs(long ticks) { return static_cast<double>(ticks) * 1e3 / sysconf(_SC_CLK_TCK); }

class Driver {
  public:
    Driver(Display* display, Window window, int damageEventBase)
        : display_(display),
          damageNotify_(damageEventBase + XDamageNotify),
          damage_(XDamageCreate(display, window, XDamageReportNonEmpty)) {}
    ~Driver() { XDamageDestroy(display_, damage_); }

    // Waits up to timeoutMs for the window's damage and then until quietMs
    // pass without more of it; returns when the last damage was reported, or
    // a negative value when none came.
    double WaitDamage(double timeoutMs, double quietMs) {
        const double deadline = NowMs() + timeoutMs;
        double last = -1;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == damageNotify_) {
                    last = NowMs();
                    XDamageSubtract(display_, damage_, None, None);
                }
            }
            const double remaining = (last < 0 ? deadline : last + quietMs) - NowMs();
            if (remaining <= 0) return last;
            XFlush(display_);
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            const auto ns = static_cast<long long>(remaining * 1e6);
            const timespec wait{static_cast<time_t>(ns / 1000000000),
                                static_cast<long>(ns % 1000000000)};
            ppoll(&fd, 1, &wait, nullptr);
        }
    }

    void MoveTo(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, 0);
        XFlush(display_);
    }
    void Button(unsigned button, bool down) {
        XTestFakeButtonEvent(display_, button, down ? True : False, 0);
        XFlush(display_);
    }

  private:
    Display* display_;
    int damageNotify_;
    Damage damage_;
};

double Percentile(const std::vector<double>& sorted, double fraction) {
    // Nearest rank.
    const auto rank =
        static_cast<std::size_t>(fraction * static_cast<double>(sorted.size()) + 0.999999);
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Median(const std::vector<double>& sorted) {
    const std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool band = argc > 1 && std::string(argv[1]) == "--band";
    const bool select = argc > 1 && std::string(argv[1]) == "--select";
    const bool rows = argc > 1 && std::string(argv[1]) == "--rows";
    if (band || select || rows) {
        --argc;
        ++argv;
    }
    if (argc != 8 && argc != 9) {
        std::fprintf(
            stderr,
            "usage: drag_xdamage [--band|--select|--rows] WINDOW X Y SIDE MOVES PROGRAM_PID "
            "SERVER_PID [TIMES]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int originX = std::atoi(argv[2]);
    const int originY = std::atoi(argv[3]);
    const int side = std::atoi(argv[4]);
    const int moves = std::atoi(argv[5]);
    const long programPid = std::atol(argv[6]);
    const long serverPid = std::atol(argv[7]);
    if (side < 32 || moves < 1) {
        std::fprintf(stderr, "drag_xdamage: bad side or number of moves\n");
        return 2;
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "drag_xdamage: cannot open the display\n");
        return 1;
    }
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "drag_xdamage: the X server has no XTEST\n");
        return 1;
    }
    int damageEventBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &errorBase)) {
        std::fprintf(stderr, "drag_xdamage: the X server has no DAMAGE\n");
        return 1;
    }
    XDamageQueryVersion(display, &major, &minor);

    const int cell = side / 32;
    // The cell a step moves to: the snake over the rows, or the band's corner
    // on the diagonal (1, 2, ..., 31, 30, ..., 2, 1, 2, ...).
    auto centre = [&](long step, int* x, int* y) {
        int col = 0;
        int row = 0;
        if (select) {
            col = 16 + static_cast<int>(step % 2);
            row = 16;
        } else if (band) {
            const int t = static_cast<int>((step - 1) % 60);
            col = row = step == 0 ? 0 : (t <= 30 ? t + 1 : 61 - t);
        } else {
            const int i = static_cast<int>(step % 1024);
            row = i / 32;
            col = (row % 2 == 0) ? i % 32 : 31 - i % 32;
        }
        *x = originX + col * cell + cell / 2;
        *y = originY + row * cell + cell / 2;
    };

    Driver driver(display, window, damageEventBase);
    int x = 0;
    int y = 0;
    // Settle on the first cell, then press there: neither is timed.
    centre(0, &x, &y);
    driver.MoveTo(x, y);
    driver.WaitDamage(500, 50);
    unsigned held = 1;
    driver.Button(held, true);
    // A band's press only sets its anchor, a selection's grabs the block.
    if (driver.WaitDamage(band || select ? 200 : 5000, 50) < 0 && !band && !select) {
        std::fprintf(stderr, "drag_xdamage: the press showed nothing\n");
        driver.Button(held, false);
        return 1;
    }

    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(moves));
    int timeouts = 0;
    int unchanged = 0;
    // The moves after which the snake changes buttons.
    const long switchEvery = rows ? 32 : 1024;
    const long programBefore = CpuTicks(programPid);
    const long serverBefore = CpuTicks(serverPid);
    for (long step = 1; step <= moves; ++step) {
        centre(step, &x, &y);
        const double start = NowMs();
        if (!band && !select && step % switchEvery == 0) {
            driver.Button(held, false);
            held = held == 1 ? 3 : 1;
            driver.MoveTo(x, y);
            driver.Button(held, true);
        } else {
            driver.MoveTo(x, y);
        }
        // The move's damage, then 2 ms of quiet so that the damage of one move
        // is never taken for the next one's.
        const bool snake = !band && !select;
        const double end = driver.WaitDamage(snake ? 200 : 2000, 2);
        if (end < 0) {
            ++(snake ? unchanged : timeouts);
            continue;
        }
        latencies.push_back(end - start);
    }
    const long programAfter = CpuTicks(programPid);
    const long serverAfter = CpuTicks(serverPid);
    driver.Button(held, false);
    XSync(display, False);

    if (argc == 9) {
        std::ofstream times(argv[8]);
        for (const double ms : latencies) times << ms << '\n';
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "drag_xdamage: no move showed any damage\n");
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto overFrame = std::count_if(latencies.begin(), latencies.end(),
                                         [](double ms) { return ms > 1000.0 / 60.0; });
    const double programMs = TicksToMs(programAfter - programBefore);
    const double serverMs = TicksToMs(serverAfter - serverBefore);
    std::printf(
        "moves=%d median_ms=%.3f p99_ms=%.3f max_ms=%.3f over_frame=%ld timeouts=%d "
        "unchanged=%d cpu_program_ms=%.0f cpu_server_ms=%.0f cpu_per_move_ms=%.3f\n",
        moves, Median(latencies), Percentile(latencies, 0.99), latencies.back(),
        static_cast<long>(overFrame), timeouts, unchanged, programMs, serverMs,
        (programMs + serverMs) / moves);
    return 0;
}
