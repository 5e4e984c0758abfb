// A shape's rubber-band move at full-screen zoom (a 2048 by 2048 grid): the
// pointer tools redraw the ellipse from the drag snapshot and the host repaints
// only the cells the move reports changed. Its floor is writing those same
// cells' screen pixels and nothing else. Goal: the move costs at most three
// times its floor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/canvas/editor.h"
#include "core/canvas/grid_render.h"
#include "core/raster/ops.h"
#include "core/tools/pointer_tools.h"

namespace {

constexpr int kGridSide = 2048;
constexpr int kCell = kGridSide / 32;

struct BackBuffer {
    std::vector<gc::ScreenPixel> pixels =
        std::vector<gc::ScreenPixel>(std::size_t{kGridSide} * kGridSide);
    // The screen pixels of the cells (clipped to the image).
    gc::ScreenBuffer CellsView(const gc::raster::Rect& cells) {
        return gc::ScreenBuffer{pixels.data() + std::size_t{kGridSide} * cells.top * kCell +
                                    std::size_t{1} * cells.left * kCell,
                                cells.Width() * kCell, cells.Height() * kCell, kGridSide};
    }
};

gc::raster::Rect OnImage(const gc::raster::Rect& cells) {
    return cells.Intersected({0, 0, 32, 32});
}

// A window that repaints the changed cells of the grid and does nothing else.
class CellsHost : public gc::ToolHost {
  public:
    CellsHost(gc::Editor& editor, BackBuffer& buffer) : editor_(editor), buffer_(buffer) {}
    void OpenTextDialog(int, int, gc::raster::Colour) override {}
    void ShowPickerMessage(const std::string&) override {}
    void SetSprayTimer(bool) override {}
    void Repaint(const gc::raster::Rect& changed) {
        const gc::raster::Rect cells = OnImage(changed);
        if (cells.IsEmpty()) return;
        gc::raster::Surface part(cells.Width(), cells.Height());
        gc::raster::BitBlt(part, 0, 0, cells.Width(), cells.Height(), editor_.document.canvas,
                           cells.left, cells.top);
        gc::RenderGrid(part, cells.Width(), cells.Height(), buffer_.CellsView(cells));
        reported.push_back(cells);
    }
    void ColoursChanged() override {}
    void SetGridCursor(int) override {}
    void ShowStatusReadout(double, double) override {}

    std::vector<gc::raster::Rect> reported;

  private:
    gc::Editor& editor_;
    BackBuffer& buffer_;
};

// Pointer positions of a drag that sweeps the band across most of the image.
double PathPosition(int step) { return kCell * (4 + (step * 7) % 26) + kCell / 2.0; }

struct Drag {
    gc::Editor editor;
    BackBuffer buffer;
    CellsHost host{editor, buffer};
    gc::PointerTools tools{editor, host};
    Drag() {
        editor.options.CurrentTool = gc::ToolKind::ToolEllipse;
        editor.options.EllipseFillStyle = 1;
        host.Repaint(tools.Press(gc::kButtonLeft, kCell * 2.5, kCell * 3.5, kGridSide));
    }
    void Move(int step) {
        host.Repaint(
            tools.Move(gc::kButtonLeft, PathPosition(step), PathPosition(step + 11), kGridSide));
    }
};

constexpr int kPathSteps = 26;

// The mean number of cells repainted per move, to show both sides do the same.
void ReportCells(benchmark::State& state, const std::vector<gc::raster::Rect>& cells) {
    double total = 0;
    for (const gc::raster::Rect& r : cells) total += double{1} * r.Width() * r.Height();
    state.counters["cells"] = cells.empty() ? 0 : total / static_cast<double>(cells.size());
}

void BM_ShapeMoveWithRepaint(benchmark::State& state) {
    Drag drag;
    int step = 0;
    for (auto _ : state) {
        drag.Move(step);
        step = (step + 1) % kPathSteps;
        benchmark::DoNotOptimize(drag.buffer.pixels.data());
        benchmark::ClobberMemory();
    }
    ReportCells(state, drag.host.reported);
}
BENCHMARK(BM_ShapeMoveWithRepaint);

void BM_ChangedCellsFloor(benchmark::State& state) {
    // The cells the same moves report, found once; then only their pixels written.
    Drag drag;
    for (int step = 0; step < kPathSteps; ++step) drag.Move(step);
    const std::vector<gc::raster::Rect> cells(drag.host.reported.end() - kPathSteps,
                                              drag.host.reported.end());
    BackBuffer buffer;
    gc::ScreenPixel value = 0xFF000000u;
    std::size_t i = 0;
    for (auto _ : state) {
        const gc::ScreenBuffer view = buffer.CellsView(cells[i]);
        ++value;
        // One row filled, the others copied from it: the cheapest way to store them.
        std::fill_n(view.Row(0), view.width, value);
        for (int y = 1; y < view.height; ++y) std::copy_n(view.Row(0), view.width, view.Row(y));
        i = (i + 1) % cells.size();
        benchmark::DoNotOptimize(buffer.pixels.data());
        benchmark::ClobberMemory();
    }
    ReportCells(state, cells);
}
BENCHMARK(BM_ChangedCellsFloor);

}  // namespace

BENCHMARK_MAIN();
