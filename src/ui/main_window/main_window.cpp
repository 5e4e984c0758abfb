#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "core/canvas/grid_render.h"
#include "core/raster/ops.h"
#include "ui/edit/edit_commands.h"
#include "ui/effects/effects_commands.h"
#include "ui/export/export_commands.h"
#include "ui/file/file_commands.h"
#include "ui/file/window_title.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/program_icon.h"
#include "ui/main_window/strips.h"
#include "ui/tools/grid_controller.h"

namespace gc::ui {

namespace {

ScreenBuffer BufferOf(QImage& image) {
    if (image.isNull()) return {};
    return {reinterpret_cast<ScreenPixel*>(image.bits()), image.width(), image.height(),
            image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(ScreenPixel))};
}

}  // namespace

MainWindow::MainWindow(Prompter& prompter, const QString& commandLine, QWidget* parent)
    : QMainWindow(parent), prompter_(prompter) {
    setObjectName(QStringLiteral("frmMain"));
    ShowDocumentTitle(*this, editor_.document);
    // Every window, and the desktop's task bar, shows the program's icon: the
    // application's, one for all of them.
    if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(ProgramIcon());
    BuildControls();
    tools_ = new DrawingTools(editor_, edits_, prompter_, this, grid_, picLeft_, picColors_);
    connect(tools_->Controller(), &GridController::statusReadout, this,
            [this](double x, double y) { ShowColourUnder(QPointF(x, y)); });
    files_ = new FileCommands(this, edits_, editor_, prompter_);
    effects_ =
        new EffectsCommands(this, edits_, editor_.document, editor_.selection, editor_, prompter_);
    exports_ = new ExportCommands(this, editor_, *files_, prompter_);
    new FileDrop(this, prompter_,
                 {[this](const QString& path) { files_->OpenFile(path); },
                  [this](const QString& path) { exports_->OpenAnimatedCursor(path); },
                  [this](const QString& path) { files_->ImportPicture(path); }});
    editCommands_ =
        new EditCommands(edits_, editor_.document, editor_.selection, clipboard_, prompter_, this);
    BuildMenus();
    connect(grid_, &GridWidget::deletePressed, editCommands_, &EditCommands::Delete);
    connect(&edits_, &EditPath::pictureChanged, this, &MainWindow::ShowChange);

    StartupSetMinimumSize();
    StartupResetToolOptions();
    // StandardPalette16, which the wells take next, is a constant table.
    StartupFillColourWells();
    StartupCreateCanvas();
    StartupLoadRecentFiles();
    StartupLoadUndoSetting();
    StartupOpenCommandLineFile(commandLine);
    RePaint();
}

MainWindow::~MainWindow() = default;

void MainWindow::ShowChange(const raster::Rect& cells) {
    // Every change of Modified comes with a change of the picture.
    ShowDocumentTitle(*this, editor_.document);
    // Every change of the undo state comes with a change of the picture.
    UpdateUndoItem();
    if (cells == kWholeCanvas)
        RePaint();
    else
        RePaintCells(cells);
}

void MainWindow::UpdateUndoItem() {
    const Document& document = editor_.document;
    if (undoItem_) undoItem_->setEnabled(document.UndoAvailable());
    if (redoItem_) {
        redoItem_->setVisible(document.KeepsHistory());
        redoItem_->setEnabled(document.RedoAvailable());
    }
    if (keepHistoryItem_) keepHistoryItem_->setChecked(document.KeepsHistory());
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

void MainWindow::StartupResetToolOptions() {
    // Option 0 of every tool option panel is chosen and marked (tools).
    tools_->StartupOptionPanels();
}

void MainWindow::StartupFillColourWells() {
    // Wells 0 to 15 from StandardPalette16, well 20 the transparent key (colours).
    tools_->StartupFillColourWells();
}

void MainWindow::StartupCreateCanvas() {
    // The Editor made a fresh, fully transparent Canvas of 32 by 32; the header
    // record's constant fields are its defaults.
    editor_.document.ImageWidth = kCanvasSide;
    editor_.document.ImageHeight = kCanvasSide;
}

void MainWindow::StartupLoadRecentFiles() {
    // RecentFiles is read from the settings store (recent files).
    files_->LoadRecentFiles();
}

void MainWindow::StartupLoadUndoSetting() {
    // Whether the undo history is kept, from the settings store (edit).
    edits_.SetKeepHistory(KeepHistorySetting());
}

void MainWindow::StartupOpenCommandLineFile(const QString& path) {
    if (path.isEmpty()) return;
    // A name relative to the working folder is made whole, so that the
    // current file and the recent list hold full paths.
    const QString full =
        QDir::isRelativePath(path) ? QDir::cleanPath(QDir::current().absoluteFilePath(path)) : path;
    files_->LoadFile(full);
}

void MainWindow::RePaint() {
    RePaintPreview(kWholeCanvas);
    shownCanvas_ = editor_.document.canvas;
    shownFrame_ = FrameNow();
    const QSize grid = grid_->DeviceSize();
    RePaintGridArea(raster::Rect{0, 0, grid.width(), grid.height()});
}

MainWindow::ShownFrame MainWindow::FrameNow() const {
    const Selection& selection = editor_.selection;
    const bool outline = selection.HasSelection && !selection.MovingSelection;
    return ShownFrame{outline,
                      outline ? raster::Rect{selection.SelLeft, selection.SelTop,
                                             selection.SelRight, selection.SelBottom}
                              : raster::Rect{},
                      editor_.document.ImageWidth, editor_.document.ImageHeight};
}

void MainWindow::RePaintCells(const raster::Rect& cells) {
    const raster::Rect changed = cells.Intersected(kWholeCanvas);
    if (changed.IsEmpty()) return;
    const Document& document = editor_.document;
    const ShownFrame frame = FrameNow();
    if (frame.imageWidth != shownFrame_.imageWidth ||
        frame.imageHeight != shownFrame_.imageHeight ||
        shownCanvas_.Bounds() != document.canvas.Bounds()) {
        RePaint();
        return;
    }
    const QSize grid = grid_->DeviceSize();
    auto areaOf = [&](const raster::Rect& part) {
        return ScreenAreaOfCells(grid.width(), grid.height(), document.ImageWidth,
                                 document.ImageHeight, part);
    };
    if (frame != shownFrame_) {
        // The outline moved within cells: all of them, a pixel more on every
        // side, since the outline's corners are rounded to whole pixels and
        // may lie on the neighbouring cell's first pixel.
        RePaintPreview(changed);
        const raster::Rect area = areaOf(changed);
        if (!area.IsEmpty())
            RePaintGridArea(
                raster::Rect{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1});
        shownFrame_ = frame;
    } else {
        // Each grid pixel shows its own cell's colour (inverted where the
        // unchanged outline lies): only the cells whose colour changed, in
        // the preview too, which always shows what the grid shows.
        for (const raster::Rect& run : DifferingCells(shownCanvas_, document.canvas, changed)) {
            RePaintPreview(run);
            RePaintGridArea(areaOf(run));
        }
    }
    raster::BitBlt(shownCanvas_, changed.left, changed.top, changed.Width(), changed.Height(),
                   document.canvas, changed.left, changed.top);
}

void MainWindow::RePaintPreview(const raster::Rect& cells) {
    RenderGridArea(editor_.document.canvas, kCanvasSide, kCanvasSide,
                   BufferOf(picSmallIcon_->Picture()), cells);
    const QPoint origin = picSmallIcon_->contentsRect().topLeft();
    picSmallIcon_->update(
        QRect(origin.x() + cells.left, origin.y() + cells.top, cells.Width(), cells.Height()));
}

void MainWindow::RePaintGridArea(raster::Rect area) {
    const QSize grid = grid_->DeviceSize();
    area = area.Intersected(raster::Rect{0, 0, grid.width(), grid.height()});
    if (area.IsEmpty()) return;
    grid_->UpdateBufferArea(QRect(area.left, area.top, area.Width(), area.Height()));
}

void MainWindow::RenderGridBand(const ScreenBuffer& band, raster::Rect area, int width,
                                int height) const {
    gc::RenderGridBand(editor_.document.canvas, editor_.document.ImageWidth,
                       editor_.document.ImageHeight, width, height, band, area);
    if (!editor_.selection.MovingSelection) DrawMask(band, area, width);
}

bool MainWindow::GridBlocks(raster::Rect area, int width, int height,
                            std::vector<ScreenBlock>& blocks) const {
    blocks.clear();
    const raster::Rect box = OutlineBox(width);
    if (!box.IsEmpty()) {
        // The outline dots only the box's outermost rows and columns.
        const raster::Rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        const bool clear = area.Intersected(box).IsEmpty() || area.Intersected(inside) == area;
        if (!clear) return false;
    }
    ScreenBlocks(editor_.document.canvas, editor_.document.ImageWidth, editor_.document.ImageHeight,
                 width, height, area, blocks);
    return true;
}

raster::Rect MainWindow::OutlineBox(int width) const {
    const Selection& selection = editor_.selection;
    if (!selection.HasSelection || selection.MovingSelection) return {};
    const double s = width / 32.0;
    auto at = [&](std::int32_t cell) { return static_cast<int>(std::lround(s * cell)); };
    return raster::Rect{at(selection.SelLeft), at(selection.SelTop), at(selection.SelRight),
                        at(selection.SelBottom)}
        .Normalised();
}

void MainWindow::DrawMask(const ScreenBuffer& band, const raster::Rect& area, int width) const {
    const Selection& selection = editor_.selection;
    if (!selection.HasSelection) return;
    const double s = width / 32.0;
    // In the band's own pixels: the outline is drawn only where the band lies.
    auto x = [&](std::int32_t cell) { return static_cast<int>(std::lround(s * cell)) - area.left; };
    auto y = [&](std::int32_t cell) { return static_cast<int>(std::lround(s * cell)) - area.top; };
    InvertDottedOutline(band, raster::Rect{x(selection.SelLeft), y(selection.SelTop),
                                           x(selection.SelRight), y(selection.SelBottom)});
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (shutDown_) {
        event->accept();
        return;
    }
    if (files_->PromptSaveChanges() == FileCommands::kAbandon) {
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
    files_->SaveRecentFiles();
}

void MainWindow::ShutdownCloseOtherWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible()) widget->close();
    }
}

}  // namespace gc::ui
