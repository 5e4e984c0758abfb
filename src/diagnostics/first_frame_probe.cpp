/*
 * Measures start-up by filtering the events of a window's native handle and ending the program
 * after its first expose. The filter queues a zero timer, whose callback works out the elapsed
 * time, prints it and exits with code 0.
 */
#include "diagnostics/first_frame_probe.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace gc::diagnostics {

namespace {

// Gives -1 when the kernel's process record cannot be read or is too short.
double MillisecondsSinceProcessStart() {
    timespec now{};
    const QByteArray launch = qgetenv("GC_LAUNCH_NS");
    if (!launch.isEmpty()) {
        clock_gettime(CLOCK_REALTIME, &now);
        const double nowNs = double(now.tv_sec) * 1e9 + double(now.tv_nsec);
        return (nowNs - launch.toDouble()) / 1e6;
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name (which ends at the last ')'); start time is field 22.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // The list begins at field 3, so field 22 sits at index 19 and at least 20 entries are needed.
    if (fields.size() < 20) return -1;
    const double startTicks = fields.at(19).toDouble();
    // Start ticks count from boot, so they need the boot clock rather than the realtime one. At
    // 100 ticks a second, 12345 ticks is 123.45 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowSeconds = double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    return (nowSeconds - startTicks / double(sysconf(_SC_CLK_TCK))) * 1e3;
}

class FirstFrameProbe : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed() &&
            !fired_) {
            // Set before the timer runs, so a second expose arriving in between does not print
            // again.
            fired_ = true;
            // Runs once the expose has been painted and flushed.
            QTimer::singleShot(0, [] {
                std::printf("first frame after %.1f ms\n", MillisecondsSinceProcessStart());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        // The event must go on to the window, otherwise the frame being timed would not be
        // painted.
        return false;
    }

  private:
    bool fired_ = false;
};

}  // namespace

void ExitAfterFirstFrameIfAsked(QWidget& window) {
    const QByteArray flag = qgetenv("GC_EXIT_AFTER_FIRST_FRAME");
    if (flag.isEmpty() || flag == "0" || window.windowHandle() == nullptr) return;
    window.windowHandle()->installEventFilter(new FirstFrameProbe(&window));
}

}  // namespace gc::diagnostics
