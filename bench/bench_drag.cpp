// A drag as the user feels it, in process: each step sends the mouse event to
// the window, runs the event loop until the widget's paintEvent is done and
// the pixels are in the window's backing store, at grid sides 512, 1504, 2048
// and 4096. Two drags: the pencil, one cell per move, beside a minimal widget
// that updates only the changed cell; and the rectangle tool's rubber band,
// growing to the whole grid and back, beside a minimal widget that updates the
// union of the old and new band. The editor's run also times the minimal
// widget and reports the ratio of the medians (x_minimal). The goals (the
// editor within 3 times the minimal widget, a 99th percentile under 16 ms at
// 4096) are set on the whole road through the X server, which
// bench/drag_damage.sh measures; this one shows the program's own share.
// Runs on the offscreen platform unless a display or a platform is given.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "drag_harness.h"

namespace {

using gc::bench::SnakeCell;

enum class Stroke { Pencil, Band };

// Drives a drag over target, a child of top (or top itself). A pencil stroke
// presses at the first cell of every pass over the grid (left button on even
// passes, right on odd ones, so each step changes its cell) and moves to the
// next cell otherwise; a band presses once at cell 0,0 and moves its far
// corner along the diagonal.
class Drag : public QObject {
  public:
    Drag(QWidget* top, QWidget* target, Stroke stroke)
        : top_(top), target_(target), stroke_(stroke) {
        target_->installEventFilter(this);
        // Wakes the waiting event loop now and then, so a step that never
        // paints ends in an error instead of a hang.
        wake_.start(500);
    }

    // One step; false when the widget did not paint within five seconds.
    bool Step() {
        const long before = paints_;
        if (stroke_ == Stroke::Band) {
            if (step_ == 0) {
                // The press only sets the anchor: nothing to wait for.
                const QPointF at = WindowPoint(QPoint(0, 0));
                Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
                held_ = Qt::LeftButton;
                ++step_;
                QCoreApplication::processEvents();
                return true;
            }
            Send(QEvent::MouseMove, WindowPoint(gc::bench::BandCorner(step_)), Qt::NoButton, held_);
        } else {
            const QPointF at = WindowPoint(SnakeCell(step_));
            if (step_ % 1024 == 0) {
                if (held_ != Qt::NoButton)
                    Send(QEvent::MouseButtonRelease, at, held_, Qt::NoButton);
                held_ = step_ / 1024 % 2 == 0 ? Qt::LeftButton : Qt::RightButton;
                Send(QEvent::MouseButtonPress, at, held_, held_);
            } else {
                Send(QEvent::MouseMove, at, Qt::NoButton, held_);
            }
        }
        ++step_;
        QElapsedTimer waited;
        waited.start();
        while (paints_ == before) {
            if (waited.elapsed() > 5000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    // Whether the window's backing store shows what the last step drew: the
    // pencil's cell in the colour of its pass, the band's outline (black) in
    // its anchor cell.
    bool BackingStoreShowsLastStep() const {
        if (step_ == 0 || top_->backingStore() == nullptr) return false;
        const auto* store = dynamic_cast<const QImage*>(top_->backingStore()->paintDevice());
        if (store == nullptr) return false;
        const bool band = stroke_ == Stroke::Band;
        const QPoint device =
            (WindowPoint(band ? QPoint(0, 0) : SnakeCell(step_ - 1)) * top_->devicePixelRatioF())
                .toPoint();
        if (!store->rect().contains(device)) return false;
        const bool white = !band && (step_ - 1) / 1024 % 2 == 1;
        const QRgb expected = white ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        return (store->pixel(device) & 0xFFFFFFu) == (expected & 0xFFFFFFu);
    }

    long Paints() const { return paints_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_ && event->type() == QEvent::Paint) ++paints_;
        return false;
    }

  private:
    // The centre of an image cell, in the window's coordinates.
    QPointF WindowPoint(QPoint cell) const {
        const double s = target_->width() / 32.0;
        return target_->mapTo(top_, QPointF((cell.x() + 0.5) * s, (cell.y() + 0.5) * s));
    }

    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        // Through the window, as the platform delivers it: the window finds
        // the widget under the pointer or the one holding the mouse.
        QMouseEvent event(type, at, at, top_->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(top_->windowHandle(), &event);
    }

    QWidget* top_;
    QWidget* target_;
    Stroke stroke_;
    QTimer wake_;
    long step_ = 0;
    long paints_ = 0;
    Qt::MouseButton held_ = Qt::NoButton;
};

bool WaitExposed(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) {
        if (waited.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents();
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Times one step; negative when the widget did not paint.
double TimedStep(Drag& drag) {
    const auto start = std::chrono::steady_clock::now();
    if (!drag.Step()) return -1;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// Runs the benchmark's drag over target; returns each timed step in
// microseconds, empty after an error.
std::vector<double> RunDrag(benchmark::State& state, QWidget& top, QWidget& target, Stroke stroke) {
    const int side = static_cast<int>(state.range(0));
    std::vector<double> steps;
    if (!WaitExposed(top)) {
        state.SkipWithError("the window was not shown");
        return steps;
    }
    if (target.width() != side || target.height() != side) {
        state.SkipWithError("the grid did not get the side asked for");
        return steps;
    }
    Drag drag(&top, &target, stroke);
    // The first steps settle the window; they are not timed.
    for (int i = 0; i < 8; ++i) {
        if (!drag.Step()) {
            state.SkipWithError("a step did not paint");
            return steps;
        }
    }
    const long paintsBefore = drag.Paints();
    for (auto _ : state) {
        const double us = TimedStep(drag);
        if (us < 0) {
            state.SkipWithError("a step did not paint");
            return {};
        }
        steps.push_back(us);
    }
    if (!drag.BackingStoreShowsLastStep()) {
        state.SkipWithError("the backing store does not show the last step");
        return {};
    }
    state.counters["paints_per_move"] =
        static_cast<double>(drag.Paints() - paintsBefore) / static_cast<double>(state.iterations());
    return steps;
}

// The minimal widget for a stroke: the pencil's or the rubber band's.
std::unique_ptr<QWidget> MinimalWidget(int side, Stroke stroke) {
    std::unique_ptr<QWidget> widget;
    if (stroke == Stroke::Band)
        widget = std::make_unique<gc::bench::BandWidget>(side);
    else
        widget = std::make_unique<gc::bench::DirtyRectWidget>(side);
    widget->move(0, 0);
    widget->show();
    return widget;
}

// The minimal widget's median step at side over a short drag, in
// microseconds; 0 when it could not be measured.
double MinimalWidgetMedianStep(int side, Stroke stroke) {
    const auto widget = MinimalWidget(side, stroke);
    if (!WaitExposed(*widget)) return 0;
    Drag drag(widget.get(), widget.get(), stroke);
    std::vector<double> steps;
    for (int i = 0; i < 1000; ++i) {
        const double us = TimedStep(drag);
        if (us < 0) return 0;
        if (i >= 8) steps.push_back(us);
    }
    return Median(steps);
}

// The editor's drag (the pencil, or the rectangle tool's rubber band); beside
// it, measured in the same run, the minimal widget's median step and the ratio
// of the medians.
void BM_DragEditor(benchmark::State& state, Stroke stroke) {
    const int side = static_cast<int>(state.range(0));
    const double minimal = MinimalWidgetMedianStep(side, stroke);
    const auto window = gc::bench::EditorWithGridSide(
        side, stroke == Stroke::Band ? gc::ToolKind::ToolRectangle : gc::ToolKind::ToolPencil);
    const std::vector<double> steps = RunDrag(state, *window, *window->grid(), stroke);
    if (steps.empty() || minimal <= 0) return;
    state.counters["median_us"] = Median(steps);
    state.counters["minimal_median_us"] = minimal;
    state.counters["x_minimal"] = Median(steps) / minimal;
}

void BM_DragMinimalWidget(benchmark::State& state, Stroke stroke) {
    const auto widget = MinimalWidget(static_cast<int>(state.range(0)), stroke);
    const std::vector<double> steps = RunDrag(state, *widget, *widget, stroke);
    if (!steps.empty()) state.counters["median_us"] = Median(steps);
}

void Sides(benchmark::internal::Benchmark* b) {
    for (const int side : gc::bench::kDragSides) b->Arg(side);
    b->Unit(benchmark::kMicrosecond);
}
BENCHMARK_CAPTURE(BM_DragMinimalWidget, pencil, Stroke::Pencil)->Apply(Sides);
BENCHMARK_CAPTURE(BM_DragEditor, pencil, Stroke::Pencil)->Apply(Sides);
BENCHMARK_CAPTURE(BM_DragMinimalWidget, band, Stroke::Band)->Apply(Sides);
BENCHMARK_CAPTURE(BM_DragEditor, band, Stroke::Band)->Apply(Sides);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor reads its recent-files list at start-up: from an empty folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", config.path().toLocal8Bit());
    // The offscreen platform's note on every window shown says nothing here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
