// Memory of the grid: the resident memory that showing the editor with a grid
// of the given side adds beyond a first window with a small grid, beside the
// growth of Qt's own window backing store (4 bytes a window pixel). The goal:
// no buffer of the grid's size beyond the backing store, so the two grow alike.
// Needs a screen that holds the window (e.g. Xvfb -screen 0 4300x4400x24).
//   build/bench/grid_memory [side]   (default 4096)
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>

#include "drag_harness.h"

namespace {

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 4096;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    // A first window at a small grid: fonts, styles and the window system's
    // connection are then loaded, and what follows is the grid's own cost.
    auto small = gc::bench::EditorWithGridSide(256);
    small->grid()->repaint();
    const long before = RssKb();
    auto large = gc::bench::EditorWithGridSide(side);
    large->grid()->repaint();
    QCoreApplication::processEvents();
    const long after = RssKb();
    if (large->grid()->width() != side) {
        std::fprintf(stderr, "grid_memory: the grid is %d, not %d (screen too small?)\n",
                     large->grid()->width(), side);
        return 1;
    }
    const QSize window = large->size() * large->devicePixelRatioF();
    const double backingMb = (double(window.width()) * window.height()) * 4 / (1 << 20);
    std::printf("grid %d: window %dx%d, its backing store %.1f MB, resident memory added %.1f MB\n",
                side, window.width(), window.height(), backingMb, double(after - before) / 1024);
    return 0;
}
