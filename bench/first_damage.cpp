// Start-up as the X server sees it: starts a program and times it from the
// moment before its process is created to the first damage (XDamage) of a
// window it maps, which is the moment its first picture reaches the screen.
// Any program can be timed the same way, ours or another. Prints
//   first_damage_ms=N
// and ends the program (SIGTERM, then SIGKILL), exit 1 when no window showed
// within the time limit.
//   first_damage TIMEOUT_MS PROGRAM [ARG...]
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// A window can be gone before its damage is created: ignore such errors.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: first_damage TIMEOUT_MS PROGRAM [ARG...]\n");
        return 2;
    }
    const double timeoutMs = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "the X server has no DAMAGE extension\n");
        return 2;
    }
    int major = 1;
    int minor = 1;
    XDamageQueryVersion(display, &major, &minor);
    // Every window created on the root (a top-level, with no window manager)
    // is watched for its first damage.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    std::vector<Damage> damages;
    double shown = -1;
    while (shown < 0) {
        while (XPending(display) > 0 && shown < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                damages.push_back(
                    XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
            } else if (event.type == damageEvent + XDamageNotify) {
                shown = NowMs() - start;
            }
        }
        if (shown >= 0) break;
        const double left = timeoutMs - (NowMs() - start);
        if (left <= 0) break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left) + 1);
        if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    }
    Stop(pid);
    XCloseDisplay(display);
    if (shown < 0) {
        std::fprintf(stderr, "%s showed no window within %.0f ms\n", argv[2], timeoutMs);
        return 1;
    }
    std::printf("first_damage_ms=%.2f\n", shown);
    return 0;
}
