// The window bench/drag_damage.sh drags over: the editor with a grid of the
// given side and the tool of the stroke, or a floor, the smallest widget that
// repaints what the stroke changes:
//   pencil, brush, spray, eraser
//                  editor with that tool; minimal: the cells the move
//                  changes, stamped with the tool's own stamp
//   band           editor with the rectangle (its outline); minimal: only the
//                  cells that gain or lose the outline; union: the old and
//                  the new band's box
//   ellipse        the same with the ellipse
//   select         editor with the whole picture selected, its block dragged;
//                  minimal: the old and the new block
// Once shown it prints one line for the driver,
//   ready WINDOW X Y SIDE
// (the X window, the grid's top-left on the screen, the grid's side), and then
// runs until it is ended.
//   drag_target editor|minimal|union SIDE [pencil|brush|spray|eraser|band|ellipse|select]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "drag_harness.h"

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "";
    const std::string stroke = argc == 4 ? argv[3] : "pencil";
    const bool knownKind = kind == "editor" || kind == "minimal" ||
                           (kind == "union" && (stroke == "band" || stroke == "ellipse"));
    const bool freehand =
        stroke == "pencil" || stroke == "brush" || stroke == "spray" || stroke == "eraser";
    const bool shape = stroke == "band" || stroke == "ellipse";
    const bool knownStroke = freehand || shape || stroke == "select";
    if ((argc != 3 && argc != 4) || !knownKind || !knownStroke) {
        std::fprintf(stderr,
                     "usage: drag_target editor|minimal|union SIDE "
                     "[pencil|brush|spray|eraser|band|ellipse|select]\n");
        return 2;
    }
    const gc::ToolKind tool = stroke == "band"      ? gc::ToolKind::ToolRectangle
                              : stroke == "ellipse" ? gc::ToolKind::ToolEllipse
                              : stroke == "brush"   ? gc::ToolKind::ToolBrush
                              : stroke == "spray"   ? gc::ToolKind::ToolSpray
                              : stroke == "eraser"  ? gc::ToolKind::ToolEraser
                              : stroke == "select"  ? gc::ToolKind::ToolSelect
                                                    : gc::ToolKind::ToolPencil;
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
    if (kind == "editor") {
        auto window = gc::bench::EditorWithGridSide(side, tool);
        if (stroke == "select") {
            gc::Editor& editor = window->editor();
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    editor.document.canvas.SetPixel(x, y, gc::raster::Rgb(x * 8, y * 8, 90));
            editor.selection.HasSelection = true;
            editor.selection.SelLeft = editor.selection.SelTop = 0;
            editor.selection.SelRight = editor.selection.SelBottom = 32;
            window->RePaint();
        }
        grid = window->grid();
        top = std::move(window);
    } else {
        if (shape && kind == "union")
            top = std::make_unique<gc::bench::BandWidget>(side);
        else if (shape)
            top = std::make_unique<gc::bench::OutlineWidget>(side, stroke == "ellipse");
        else if (stroke == "select")
            top = std::make_unique<gc::bench::BlockWidget>(side);
        else
            top = std::make_unique<gc::bench::StrokeWidget>(side, tool);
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
