// One brush move at full-screen zoom (a 2048 by 2048 grid) including the
// repaint of the zoomed view, against a plain fill of the same back buffer.
// Goal: the move costs at most three fills.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/canvas/editor.h"
#include "core/canvas/grid_render.h"
#include "core/tools/pointer_tools.h"

namespace {

constexpr int kGridSide = 2048;

struct BackBuffer {
    std::vector<gc::ScreenPixel> pixels =
        std::vector<gc::ScreenPixel>(std::size_t{kGridSide} * kGridSide);
    gc::ScreenBuffer View() {
        return gc::ScreenBuffer{pixels.data(), kGridSide, kGridSide, kGridSide};
    }
};

// A window that repaints the grid into its back buffer and does nothing else.
class RenderingHost : public gc::ToolHost {
  public:
    RenderingHost(gc::Editor& editor, BackBuffer& buffer) : editor_(editor), buffer_(buffer) {}
    void OpenTextDialog(int, int, gc::raster::Colour) override {}
    void ShowPickerMessage(const std::string&) override {}
    void SetSprayTimer(bool) override {}
    void Repaint() {
        gc::RenderGrid(editor_.document.canvas, editor_.document.ImageWidth,
                       editor_.document.ImageHeight, buffer_.View());
    }
    void ColoursChanged() override {}
    void SetGridCursor(int) override {}
    void ShowStatusReadout(double, double) override {}

  private:
    gc::Editor& editor_;
    BackBuffer& buffer_;
};

void BM_BrushMoveWithRepaint(benchmark::State& state) {
    gc::Editor editor;
    BackBuffer buffer;
    RenderingHost host(editor, buffer);
    gc::PointerTools tools(editor, host);
    editor.options.CurrentTool = gc::ToolKind::ToolBrush;
    editor.options.BrushShape = 3;  // the large square, the biggest stamp
    tools.Press(gc::kButtonLeft, 1000, 1000, kGridSide);
    double x = 0;
    for (auto _ : state) {
        x = x >= kGridSide ? 0 : x + 37;
        tools.Move(gc::kButtonLeft, x, kGridSide - x, kGridSide);
        host.Repaint();
        benchmark::DoNotOptimize(buffer.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushMoveWithRepaint);

void BM_FillBackBuffer(benchmark::State& state) {
    BackBuffer buffer;
    gc::ScreenPixel value = 0xFF000000u;
    for (auto _ : state) {
        std::fill(buffer.pixels.begin(), buffer.pixels.end(), ++value);
        benchmark::DoNotOptimize(buffer.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillBackBuffer);

}  // namespace

BENCHMARK_MAIN();
