// One selection move on the real grid, end to end: the mouse event in, the
// block moved, the repaint of what changed, paintEvent done and the pixels in
// the window's backing store, at grid sides 512, 1504, 2048 and 4096. Beside it
// the floor: a minimal Qt widget filling and updating the block's box. Goal: a
// selection move within 3 times the floor at every size. (bench_drag times the
// pencil and the rubber band the same way.)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "minimal_grid.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"

namespace {

void SendMove(QWidget* widget, QPointF at, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Paints what the event asked for into the backing store now.
void PaintNow() { QApplication::processEvents(); }

// The main window sized so that its grid is side pixels on a side.
std::unique_ptr<gc::ui::MainWindow> WindowWithGrid(int side) {
    auto window = std::make_unique<gc::ui::MainWindow>(gc::ui::SystemPrompter());
    window->show();
    const QSize extra = window->size() - window->centralWidget()->size();
    window->resize(side + 64 + extra.width(), side + 69 + 10 + extra.height());
    PaintNow();
    return window;
}

void BM_GridSelectionMove(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto window = WindowWithGrid(side);
    gc::ui::GridWidget* grid = window->grid();
    if (grid->width() != side) {
        state.SkipWithError("the screen is too small for this grid");
        return;
    }
    gc::Selection& selection = window->editor().selection;
    selection.HasSelection = true;
    selection.SelLeft = selection.SelTop = 4;
    selection.SelRight = selection.SelBottom = 12;
    window->RePaint();
    const double cell = side / 32.0;
    const QPointF grab((5.5) * cell, (5.5) * cell);
    QMouseEvent press(QEvent::MouseButtonPress, grab, grid->mapToGlobal(grab), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    int k = 0;
    for (auto _ : state) {
        // The block goes one cell right, then back.
        const QPointF at = grab + QPointF((++k % 2) * cell, 0);
        SendMove(grid, at, Qt::LeftButton);
        PaintNow();
    }
}
BENCHMARK(BM_GridSelectionMove)
    ->Arg(512)
    ->Arg(1504)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMicrosecond);

// The floor of the selection move: the same widget filling and updating a
// box of 9 by 9 cells, the most the block of 8 by 8 cells changes in a move.
void BM_MinimalWidgetBlockMove(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    MinimalGrid widget(side, 9);
    widget.show();
    PaintNow();
    const double cell = side / 32.0;
    int k = 0;
    for (auto _ : state) {
        SendMove(&widget, QPointF((4.5 + (++k % 2)) * cell, 4.5 * cell), Qt::LeftButton);
        PaintNow();
    }
}
BENCHMARK(BM_MinimalWidgetBlockMove)
    ->Arg(512)
    ->Arg(1504)
    ->Arg(2048)
    ->Arg(4096)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
