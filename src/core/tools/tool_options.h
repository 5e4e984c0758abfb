// The tool palette's logic: choosing a tool, the option panels' hit tests and
// marks, the start-up presses and the grid cursor. The widgets draw what these
// functions decide.
#pragma once

#include <optional>

#include "core/canvas/editor.h"
#include "core/tools/tool_host.h"

namespace gc {

enum class OptionPanel { None, picTool1, picTool5, picTool6, picTool8, picTool9 };

// Inner size of every option panel (the size of its picture).
constexpr int kOptionPanelWidth = 39;
constexpr int kOptionPanelHeight = 64;

// The panel shown for a tool (None for 0, 2, 3, 4, 7).
OptionPanel PanelForTool(ToolKind tool);

// Makes tool current; any tool but ToolSelect drops the selection
// (DestroyMask). Returns the cells where its outline was, to repaint.
raster::Rect ChooseTool(ToolOptions& options, Selection& selection, ToolKind tool);

// Whether a press of button on the panel sets its option: the left button only,
// except picTool9 which takes any button.
bool PanelTakesButton(OptionPanel panel, unsigned button);

// The option under (x, y) in a panel of inner size w by h (floating-point
// divisions; a position on or past an edge gives the nearest option).
int OptionAt(OptionPanel panel, double x, double y, double w, double h);

struct MarkBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const MarkBox&, const MarkBox&) = default;
};

// The filled box that marks option value in a panel of inner size w by h.
MarkBox OptionMarkBox(OptionPanel panel, int value, double w, double h);

// A press on a panel: when the panel takes the button, stores the option under
// (x, y) (for picTool9 in the current shape tool's fill style, nowhere for
// another tool) and returns the option to mark; nullopt when nothing happens.
std::optional<int> PressOptionPanel(ToolOptions& options, OptionPanel panel, unsigned button,
                                    double x, double y, double w = kOptionPanelWidth,
                                    double h = kOptionPanelHeight);

// The option a panel marks now (picTool9: the current shape tool's fill style,
// 0 for other tools).
int MarkedOption(const ToolOptions& options, OptionPanel panel);

// The start-up: a left press at 0,0 on picTool1, picTool5, picTool6, picTool8
// and picTool9 in that order.
void StartupOptionPresses(ToolOptions& options);

// The eight grid cursors (index into picToolIcon) and their hotspots.
enum GridCursor : int {
    kCursorCrosshair = 0,
    kCursorEraser = 1,
    kCursorPaintPot = 2,
    kCursorPipette = 3,
    kCursorPencil = 4,
    kCursorBrush = 5,
    kCursorSpray = 6,
    kCursorMove = 7,
};
struct CursorHotspot {
    int x = 0;
    int y = 0;
};
CursorHotspot GridCursorHotspot(int cursorIndex);

// Whether pointer (x, y), in pixels of a grid gridSide on a side and rounded
// to whole pixels, lies on the selection's cells as the grid shows them.
bool PointerOverSelection(const Selection& selection, double x, double y, int gridSide);

// The cursor over the grid at pointer (x, y) in grid pixels: the tool's own for
// tools 1 to 6, the crosshair otherwise, the four-way arrow for ToolSelect over
// the selection while no new selection is being dragged.
int GridCursorAt(const ToolOptions& options, const Selection& selection, double x, double y,
                 int gridSide);

}  // namespace gc
