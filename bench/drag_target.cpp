// The window bench/drag_damage.sh drags over: the editor with a grid of the
// given side and the pencil (or, for a band, the rectangle tool), or the
// minimal widget that updates only the changed cell (or the old and new band). Once shown it prints
// one line for the driver,
//   ready WINDOW X Y SIDE
// (the X window, the grid's top-left on the screen, the grid's side), and then
// runs until it is ended.
//   drag_target editor|minimal SIDE [pencil|band]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <memory>

#include "drag_harness.h"

int main(int argc, char** argv) {
    const bool band = argc == 4 && std::strcmp(argv[3], "band") == 0;
    if ((argc != 3 && argc != 4) ||
        (std::strcmp(argv[1], "editor") != 0 && std::strcmp(argv[1], "minimal") != 0) ||
        (argc == 4 && !band && std::strcmp(argv[3], "pencil") != 0)) {
        std::fprintf(stderr, "usage: drag_target editor|minimal SIDE [pencil|band]\n");
        return 2;
    }
    const int side = std::atoi(argv[2]);
    if (side < 32 || side % 32 != 0) {
        std::fprintf(stderr, "drag_target: the side must be a multiple of 32\n");
        return 2;
    }
    // The editor reads its recent-files list at start-up: from an empty folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);

    std::unique_ptr<QWidget> top;
    QWidget* grid = nullptr;
    if (std::strcmp(argv[1], "editor") == 0) {
        auto window = gc::bench::EditorWithGridSide(
            side, band ? gc::ToolKind::ToolRectangle : gc::ToolKind::ToolPencil);
        grid = window->grid();
        top = std::move(window);
    } else {
        if (band)
            top = std::make_unique<gc::bench::BandWidget>(side);
        else
            top = std::make_unique<gc::bench::DirtyRectWidget>(side);
        top->move(0, 0);
        top->show();
        grid = top.get();
    }

    QElapsedTimer waited;
    waited.start();
    while (top->windowHandle() == nullptr || !top->windowHandle()->isExposed()) {
        if (waited.elapsed() > 10000) {
            std::fprintf(stderr, "drag_target: the window was not shown\n");
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QCoreApplication::processEvents();
    if (grid->width() != side || grid->height() != side) {
        std::fprintf(stderr, "drag_target: the grid is %d by %d, not %d (screen too small?)\n",
                     grid->width(), grid->height(), side);
        return 1;
    }
    const QPoint origin = grid->mapToGlobal(QPoint(0, 0));
    std::printf("ready %llu %d %d %d\n", static_cast<unsigned long long>(top->winId()), origin.x(),
                origin.y(), side);
    std::fflush(stdout);
    return app.exec();
}
