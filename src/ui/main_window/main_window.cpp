#include "main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "canvas/grid_render.h"
#include "file/file_commands.h"
#include "file/icon_loader.h"
#include "main_window/grid_widget.h"
#include "reduce/reduce.h"
#include "tools/drawing_tools.h"

namespace gc::ui {

namespace {

ScreenBuffer BufferOf(QImage& image) {
    if (image.isNull()) return {};
    return {reinterpret_cast<ScreenPixel*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(ScreenPixel))};
}

}  // namespace

MainWindow::MainWindow(const QString& commandLine, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Glyphcrafter"));
    BuildControls();
    BuildMenus();
    DrawingTools::Install(*this);
    FileCommands::Install(*this);
    editor_.onUndoAvailableChanged = [this](bool available) {
        if (QAction* undo = MenuAction(QStringLiteral("mnuEdit_0"))) undo->setEnabled(available);
    };

    StartupSetMinimumSize();
    StartupResetCustomColours();
    StartupResetToolOptions();
    StartupLoadStandardPalette();
    StartupFillColourWells();
    StartupCreateCanvas();
    StartupLoadRecentFiles();
    StartupOpenCommandLineFile(commandLine);
    RePaint();
}

MainWindow::~MainWindow() {
    // The Editor outlives no widget; keep its callback from reaching a dead menu.
    editor_.onUndoAvailableChanged = nullptr;
}

void MainWindow::StartupSetMinimumSize() {
    UpdateMinimumSize();
    // The design size, centred on the screen; the minimum size raises it, and
    // main shows the window maximized.
    resize(487, 388);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::StartupResetCustomColours() {
    // The colour dialog's sixteen custom colours start black (colours).
    DrawingTools::Of(this)->StartupResetCustomColours();
}

void MainWindow::StartupResetToolOptions() {
    // Option 0 of every tool option panel is chosen and marked (tools).
    DrawingTools::Of(this)->StartupOptionPanels();
}

void MainWindow::StartupLoadStandardPalette() { LoadStandardPalette16(); }

void MainWindow::StartupFillColourWells() {
    // Wells 0 to 15 from StandardPalette16, well 20 the transparent key (colours).
    DrawingTools::Of(this)->StartupFillColourWells();
}

void MainWindow::StartupCreateCanvas() {
    // The Editor made a fresh, fully transparent Canvas of 32 by 32; the header
    // record's constant fields are its defaults.
    editor_.ImageWidth = kCanvasSide;
    editor_.ImageHeight = kCanvasSide;
}

void MainWindow::StartupLoadRecentFiles() {
    // RecentFiles is read from the settings store (recent files).
    FileCommands::Of(this)->LoadRecentFiles();
}

void MainWindow::StartupOpenCommandLineFile(const QString& path) {
    if (path.isEmpty()) return;
    if (LoadIconFile(editor_, this, path)) RePaint();
}

void MainWindow::RePaint() {
    // The preview at actual size.
    RenderGrid(editor_.canvas, kCanvasSide, kCanvasSide, BufferOf(picSmallIcon_->Picture()));
    picSmallIcon_->update();
    // The grid, each image pixel one solid block.
    RenderGrid(editor_.canvas, editor_.ImageWidth, editor_.ImageHeight,
               BufferOf(grid_->BackBuffer()));
    if (!editor_.MovingSelection) DrawMask();
    grid_->update();
}

void MainWindow::DrawMask() {
    if (!editor_.HasSelection) return;
    const double s = grid_->width() / 32.0;
    auto scaled = [s](std::int32_t cell) { return static_cast<int>(std::lround(s * cell)); };
    const raster::Rect rect{scaled(editor_.SelLeft), scaled(editor_.SelTop),
                            scaled(editor_.SelRight), scaled(editor_.SelBottom)};
    InvertDottedOutline(BufferOf(grid_->BackBuffer()), rect);
    editor_.SelectionScreenRect = rect;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (shutDown_) {
        event->accept();
        return;
    }
    if (promptSaveChanges && promptSaveChanges() == 255) {
        event->ignore();
        return;
    }
    Shutdown();
    event->accept();
}

void MainWindow::Shutdown() {
    shutDown_ = true;
    // The Canvas and the undo image are the Editor's and go with it.
    ShutdownSaveRecentFiles();
    ShutdownCloseOtherWindows();
}

void MainWindow::ShutdownSaveRecentFiles() {
    // RecentFiles is written to the settings store (recent files).
    FileCommands::Of(this)->SaveRecentFiles();
}

void MainWindow::ShutdownCloseOtherWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible()) widget->close();
    }
}

}  // namespace gc::ui
