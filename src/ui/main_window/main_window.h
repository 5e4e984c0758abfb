// frmMain: the editor's one main window. It owns the Editor, lays out the grid
// and the docked strips, paints the Canvas into the grid and the preview, shows
// the colour under the pointer, holds the menus and runs start-up and shut-down.
#pragma once

#include <QMainWindow>
#include <QString>

#include "core/canvas/editor.h"
#include "core/canvas/grid_render.h"
#include "ui/edit/edit_path.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/menu_table.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/prompter.h"

class QAction;
class QLabel;
class QMenu;

namespace gc::ui {

class DrawingTools;
class EffectsCommands;
class EditCommands;
class ExportCommands;
class FileCommands;
class PaintedStrip;
class SizeGrip;
class Workspace;

// The grid's side in window pixels for the room a of the layout at scale
// device pixels per window pixel: floor(a / 32) * 32, and where the scale is
// not whole, the side that holds 32 cells of whole device pixels.
int GridSideFor(int a, double scale);

class MainWindow : public QMainWindow, private GridSource {
    Q_OBJECT
  public:
    // Runs the start-up steps; a non-empty commandLine is opened as an icon file.
    // Every question the window and its commands ask goes to prompter.
    explicit MainWindow(Prompter& prompter, const QString& commandLine = QString(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    gc::Editor& editor() { return editor_; }
    // The one edit path; the window repaints on its pictureChanged.
    EditPath& edits() { return edits_; }
    DrawingTools& drawingTools() const { return *tools_; }
    FileCommands& fileCommands() const { return *files_; }

    // Redraws the preview and the grid from the Canvas, then the selection outline.
    void RePaint();

    // The status readout: the colour the grid shows at pos (grid pixels). The
    // drawing tools call it for the moves that paint nothing.
    void ShowColourUnder(QPointF pos);

    // The zoomed grid; the drawing tools connect to its pointer hooks.
    GridWidget* grid() const { return grid_; }

    // A menu item by its command, or by its object name ("mnuFile_17"). A name
    // that no item has is a fault: reported (fatal in a debug build), null.
    QAction* MenuAction(const Command& command) const;
    QAction* MenuAction(const QString& objectName) const;
    // The table the menus are built from.
    std::vector<MenuRow> MenuTable();

    // Lays the grid and the strips out for the client area's current size.
    void LayOut();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    void BuildControls();
    void BuildMenus();
    void Print();
    // Undo is enabled while a state is stored.
    void UpdateUndoItem();
    // The outline over the part area of the grid's back buffer.
    // The grid's pixels: each image pixel one solid block, then the outline over it.
    void RenderGridBand(const ScreenBuffer& band, raster::Rect area, int width,
                        int height) const override;
    bool GridBlocks(raster::Rect area, int width, int height,
                    std::vector<ScreenBlock>& blocks) const override;
    // The box whose outermost pixels the selection outline dots (device
    // pixels of a grid width wide), empty when no outline shows.
    raster::Rect OutlineBox(int width) const;
    void DrawMask(const ScreenBuffer& band, const raster::Rect& area, int width) const;
    // The preview's cells, and of the grid's only those among cells that show
    // something else than the grid last showed: the pixels that changed, or
    // where the selection outline changed, its old and new place within cells.
    void RePaintCells(const raster::Rect& cells);
    // The outline the grid shows now (empty when none) and the picture's extent.
    struct ShownFrame {
        bool outline = false;
        raster::Rect selection;
        int imageWidth = 0;
        int imageHeight = 0;
        friend bool operator==(const ShownFrame&, const ShownFrame&) = default;
    };
    ShownFrame FrameNow() const;
    void RePaintPreview(const raster::Rect& cells);
    void RePaintGridArea(raster::Rect area);
    void ShowChange(const raster::Rect& cells);
    void UpdateMinimumSize();
    // The window's width with its frame, as the platform reports it now.
    int OuterWidth() const;
    void ClearReadout();

    // Start-up, in order. Steps of other areas fill their own function.
    void StartupSetMinimumSize();
    void StartupResetToolOptions();
    void StartupFillColourWells();
    void StartupCreateCanvas();
    void StartupLoadRecentFiles();
    void StartupLoadUndoSetting();
    void StartupOpenCommandLineFile(const QString& path);

    // Shut-down, in order, once the close is confirmed.
    void Shutdown();
    void ShutdownSaveRecentFiles();
    void ShutdownCloseOtherWindows();

    Prompter& prompter_;
    gc::Editor editor_;
    EditPath edits_{editor_};
    DrawingTools* tools_ = nullptr;
    FileCommands* files_ = nullptr;
    EffectsCommands* effects_ = nullptr;
    Clipboard clipboard_;
    EditCommands* editCommands_ = nullptr;
    ExportCommands* exports_ = nullptr;
    Workspace* workspace_ = nullptr;
    PaintedStrip* picLeft_ = nullptr;
    PaintedStrip* picColors_ = nullptr;
    PaintedStrip* picStatus_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    SizeGrip* imgMaximize_ = nullptr;
    GridWidget* grid_ = nullptr;
    PreviewWidget* picSmallIcon_ = nullptr;
    // The picture and frame as the grid last showed them (a 32 by 32 copy).
    raster::Surface shownCanvas_;
    ShownFrame shownFrame_;
    bool shutDown_ = false;
    QAction* undoItem_ = nullptr;
    QAction* redoItem_ = nullptr;
    QAction* keepHistoryItem_ = nullptr;
};

}  // namespace gc::ui
