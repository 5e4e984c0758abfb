/*
 * Builds the grid controller, the tool palette and the colour strip around one shared editor, then
 * wires them together. Pointer and Escape signals flow from the grid to the controller, and its
 * colour changes flow on to the strip's swatches. The two start-up steps are separate calls
 * because they act on controls the constructor has already built.
 */
#include "ui/main_window/drawing_tools.h"

#include <QPainter>

#include "core/reduce/reduce.h"
#include "ui/colours/colour_chart.h"
#include "ui/colours/colour_strip.h"
#include "ui/edit/edit_path.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/strips.h"
#include "ui/tools/grid_controller.h"
#include "ui/tools/tool_palette.h"

namespace gc::ui {

DrawingTools::DrawingTools(Editor& editor, EditPath& edits, Prompter& prompter, QWidget* window,
                           GridWidget* grid, QWidget* picLeft, PaintedStrip* picColors)
    : QObject(window) {
    setObjectName("drawingTools");
    controller_ = new GridController(editor, edits, prompter, grid, window);
    palette_ = new ToolPalette(picLeft, editor.options, editor.selection, edits, grid);
    strip_ = new ColourStrip(picColors, editor, prompter, window);

    connect(controller_, &GridController::drawingColoursChanged, strip_,
            &ColourStrip::RefreshSwatches);
    // Closing the chart hands activation and keyboard focus back, so that Escape reaches the grid
    // again. With this as the context, the connection ends when the tools are destroyed.
    connect(strip_, &ColourStrip::chartClosed, this, [window, grid] {
        window->activateWindow();
        if (grid) grid->setFocus(Qt::OtherFocusReason);
    });
    // The hook keeps picLeft's pointer but reads its width at each paint, so a resized panel is
    // followed; 64 serves when there is no panel.
    if (picColors) {
        picColors->extraPaint = [picLeft](QPainter& painter, QWidget& strip) {
            ColourStrip::PaintHighlight(painter, strip.width(), picLeft ? picLeft->width() : 64);
        };
    }
    if (grid) {
        connect(grid, &GridWidget::pressed, controller_, &GridController::Press);
        connect(grid, &GridWidget::moved, controller_, &GridController::Move);
        connect(grid, &GridWidget::released, controller_, &GridController::Release);
        connect(grid, &GridWidget::escapePressed, controller_, &GridController::Escape);
    }
}

void DrawingTools::StartupOptionPanels() { palette_->StartupPresses(); }

void DrawingTools::StartupFillColourWells() {
    // The start-up has filled the 16-colour table just before.
    strip_->FillWells(StandardPalette16);
}

}  // namespace gc::ui
