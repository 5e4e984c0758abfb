/*
 * Builds the controller, the palette and the colour strip inside a window and wires them together.
 * Pointer and key events of the grid go to the controller through the grid's hooks, and the
 * controller's callbacks lead back to the window's repaint, the strip's swatches and the colour
 * readout. The start-up steps are separate calls, made after construction because they use the
 * palette and strip built there.
 */
#include "tools/drawing_tools.h"

#include <QKeyEvent>
#include <QPainter>

#include "colours/colour_chart.h"
#include "colours/colour_dialog.h"
#include "colours/colour_strip.h"
#include "main_window/grid_widget.h"
#include "main_window/main_window.h"
#include "main_window/strips.h"
#include "reduce/reduce.h"
#include "tools/grid_controller.h"
#include "tools/tool_palette.h"

namespace gc::ui {

DrawingTools* DrawingTools::Install(MainWindow& window) {
    // A second call for the same window returns the first set of tools, so the hooks are not
    // wrapped twice.
    if (DrawingTools* existing = Of(&window)) return existing;
    return new DrawingTools(window);
}

DrawingTools* DrawingTools::Of(const QWidget* window) {
    // The constructor makes the object a child of the window, which is what lets this
    // direct-children search find it. A null window gives null.
    return window ? window->findChild<DrawingTools*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

DrawingTools::DrawingTools(MainWindow& window) : QObject(&window), window_(window) {
    setObjectName("drawingTools");
    Editor& editor = window.editor();
    GridWidget* grid = window.grid();
    auto* picLeft = window.findChild<QWidget*>("picLeft");
    auto* picColors = window.findChild<PaintedStrip*>("picColors");

    // The controller comes first because the palette takes a reference to it.
    controller_ = new GridController(editor, grid, &window);
    palette_ = new ToolPalette(picLeft, editor, *controller_, grid);
    strip_ = new ColourStrip(picColors, editor, &window);

    controller_->repaint = [this] { window_.RePaint(); };
    controller_->coloursChanged = [this] { strip_->RefreshSwatches(); };
    controller_->statusReadout = [this](double x, double y) {
        window_.ShowColourUnder(QPointF(x, y));
    };
    strip_->onFocusBack = [this, grid] {
        window_.activateWindow();
        if (grid) grid->setFocus(Qt::OtherFocusReason);
    };
    if (picColors) {
        // The width of picLeft is read at each paint, so the highlight follows a resize; 64 stands
        // in when there is no picLeft.
        picColors->extraPaint = [picLeft](QPainter& painter, QWidget& strip) {
            ColourStrip::PaintHighlight(painter, strip.width(), picLeft ? picLeft->width() : 64);
        };
    }

    if (grid) {
        grid->onPress = [this](Qt::MouseButton button, Qt::MouseButtons, QPointF pos) {
            controller_->Press(button, pos);
        };
        grid->onMove = [this](Qt::MouseButtons buttons, QPointF pos) {
            controller_->Move(buttons, pos);
        };
        grid->onRelease = [this](Qt::MouseButton button, Qt::MouseButtons, QPointF pos) {
            controller_->Release(button, pos);
        };
        // Escape goes to the tools; other keys to whoever handled them before.
        auto previous = grid->onKeyPress;
        // The earlier handler is captured by value, since this assignment replaces it in the grid.
        // The result is true once a handler has taken the key.
        grid->onKeyPress = [this, previous](QKeyEvent* event) {
            if (controller_->KeyPress(event)) return true;
            return previous ? previous(event) : false;
        };
    }
}

void DrawingTools::StartupResetCustomColours() { ResetCustomColours(); }

void DrawingTools::StartupOptionPanels() { palette_->StartupPresses(); }

void DrawingTools::StartupFillColourWells() {
    // The start-up has filled the 16-colour table just before.
    strip_->FillWells(StandardPalette16);
}

}  // namespace gc::ui
