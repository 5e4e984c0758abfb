/*
 * Decides what the tool palette and the grid cursor show, without drawing anything. A press on an
 * option panel goes through PressOptionPanel: PanelTakesButton admits it, OptionAt turns the
 * position into an option number, and OptionOf finds the byte in ToolOptions that stores it.
 * MarkedOption reads that same byte back, and OptionMarkBox turns a number into the box to fill,
 * so its layout has to match OptionAt's. GridCursorAt picks the cursor from the current tool and,
 * for ToolSelect, from the selection's place on the grid.
 */
#include "core/tools/tool_options.h"

#include <algorithm>
#include <cmath>

#include "core/canvas/typed_number.h"

namespace gc {

namespace {

// floor(position / (extent / parts)), kept within 0 to parts - 1.
int Band(double position, double extent, int parts) {
    // Also true for NaN; a panel without size yields option 0.
    if (!(extent > 0)) return 0;
    // With 4 parts of 64, position 40 gives 40 / 16 = 2.5, so band 2; position 64 gives 4 and is
    // cut to 3 below.
    const double band = std::floor(position / (extent / parts));
    if (!(band >= 0)) return 0;  // also NaN
    return static_cast<int>(std::min<double>(band, parts - 1));
}

MarkBox RowBox(int row, int rows, double w, double h) {
    return MarkBox{0, row * h / rows, w, (row + 1) * h / rows};
}

// Pointer coordinate rounded to a whole grid pixel, halves to even.
int GridPixel(double position) {
    // The limits come before the cast because converting an out-of-range double to int is
    // undefined; NaN fails the first test and lands at the low limit, off the grid.
    const double rounded = RoundHalfEven(position);
    if (!(rounded > -1e9)) return -1000000000;
    if (rounded > 1e9) return 1000000000;
    return static_cast<int>(rounded);
}

}  // namespace

OptionPanel PanelForTool(ToolKind tool) {
    switch (tool) {
        case ToolKind::ToolEraser:
            return OptionPanel::picTool1;
        case ToolKind::ToolBrush:
            return OptionPanel::picTool5;
        case ToolKind::ToolSpray:
            return OptionPanel::picTool6;
        case ToolKind::ToolLine:
            return OptionPanel::picTool8;
        case ToolKind::ToolRectangle:
        case ToolKind::ToolEllipse:
        case ToolKind::ToolRoundRect:
            return OptionPanel::picTool9;
        default:
            return OptionPanel::None;
    }
}

raster::Rect ChooseTool(ToolOptions& options, Selection& selection, ToolKind tool) {
    options.CurrentTool = tool;
    if (tool == ToolKind::ToolSelect) return {};
    // Read before DestroyMask, because the caller needs the outline's cells after the selection is
    // gone; normalised because a selection dragged up or left has its corners reversed.
    const raster::Rect outline =
        selection.HasSelection ? selection.Cells().Normalised() : raster::Rect{};
    selection.DestroyMask();
    return outline;
}

bool PanelTakesButton(OptionPanel panel, unsigned button) {
    switch (panel) {
        case OptionPanel::None:
            return false;
        case OptionPanel::picTool9:
            return button != kButtonNone;
        default:
            return button == kButtonLeft;
    }
}

int OptionAt(OptionPanel panel, double x, double y, double w, double h) {
    switch (panel) {
        case OptionPanel::picTool1:
            return Band(y, h, 4);
        case OptionPanel::picTool5:
            // Three columns by four rows, counted row by row: in a 39 by 64 panel (30, 20) is
            // column 2, row 1, so option 5.
            return Band(x, w, 3) + 3 * Band(y, h, 4);
        case OptionPanel::picTool6:
            // Two options side by side above one wide one. A position exactly on a dividing line
            // belongs to the upper or left option, unlike in Band, where it belongs to the next.
            if (y > h / 2) return 2;
            return x <= w / 2 ? 0 : 1;
        case OptionPanel::picTool8:
            return Band(y, h, 5);
        case OptionPanel::picTool9:
            return Band(y, h, 3);
        case OptionPanel::None:
            break;
    }
    return 0;
}

MarkBox OptionMarkBox(OptionPanel panel, int value, double w, double h) {
    switch (panel) {
        case OptionPanel::picTool1:
            return RowBox(value, 4, w, h);
        case OptionPanel::picTool5: {
            // Undoes OptionAt's numbering: in a 39 by 64 panel option 5 is column 2, row 1, the
            // box from (26, 16) to (39, 32).
            const int col = value % 3;
            const int row = value / 3;
            return MarkBox{col * w / 3, row * h / 4, (col + 1) * w / 3, (row + 1) * h / 4};
        }
        case OptionPanel::picTool6:
            if (value == 2) return MarkBox{0, h / 2, w, h};
            if (value == 1) return MarkBox{w / 2, 0, w, h / 2};
            return MarkBox{0, 0, w / 2, h / 2};
        case OptionPanel::picTool8:
            return RowBox(value, 5, w, h);
        case OptionPanel::picTool9:
            return RowBox(value, 3, w, h);
        case OptionPanel::None:
            break;
    }
    return MarkBox{};
}

namespace {

// The option byte a panel sets and marks: the fill style is the current tool's.
template <typename Options>
auto OptionOf(Options& options, OptionPanel panel) -> decltype(&options.EraserSize) {
    // One template serves both callers: const options give a pointer to const, so MarkedOption can
    // read the byte but not change it.
    switch (panel) {
        case OptionPanel::picTool1:
            return &options.EraserSize;
        case OptionPanel::picTool5:
            return &options.BrushShape;
        case OptionPanel::picTool6:
            return &options.SpraySize;
        case OptionPanel::picTool8:
            return &options.LineWidth;
        case OptionPanel::picTool9:
            return options.FillStyleOf(options.CurrentTool);
        case OptionPanel::None:
            break;
    }
    return nullptr;
}

}  // namespace

std::optional<int> PressOptionPanel(ToolOptions& options, OptionPanel panel, unsigned button,
                                    double x, double y, double w, double h) {
    if (!PanelTakesButton(panel, button)) return std::nullopt;
    const int value = OptionAt(panel, x, y, w, h);
    // picTool9 has no byte to set when the current tool has no fill style; the value is still
    // returned for marking.
    if (std::uint8_t* option = OptionOf(options, panel)) *option = static_cast<std::uint8_t>(value);
    return value;
}

int MarkedOption(const ToolOptions& options, OptionPanel panel) {
    const std::uint8_t* option = OptionOf(options, panel);
    return option ? *option : 0;
}

void StartupOptionPresses(ToolOptions& options) {
    // Position 0,0 falls on option 0 in each panel. The picTool9 press reaches only the fill style
    // of the tool current at that moment.
    for (OptionPanel panel : {OptionPanel::picTool1, OptionPanel::picTool5, OptionPanel::picTool6,
                              OptionPanel::picTool8, OptionPanel::picTool9})
        PressOptionPanel(options, panel, kButtonLeft, 0, 0);
}

CursorHotspot GridCursorHotspot(int cursorIndex) {
    static constexpr CursorHotspot kHotspots[] = {{15, 16}, {0, 0},  {3, 14}, {3, 13},
                                                  {0, 15},  {0, 15}, {2, 4},  {16, 16}};
    if (cursorIndex < 0 || cursorIndex > 7) return kHotspots[0];
    return kHotspots[cursorIndex];
}

bool PointerOverSelection(const Selection& selection, double x, double y, int gridSide) {
    if (!selection.HasSelection || gridSide <= 0) return false;
    // Where the outline is drawn: each edge at gridSide / 32 pixels a cell,
    // rounded to a whole pixel.
    const double s = gridSide / static_cast<double>(kCanvasSide);
    auto at = [s](std::int32_t cell) { return static_cast<int>(std::lround(s * cell)); };
    const raster::Rect shown{at(selection.SelLeft), at(selection.SelTop), at(selection.SelRight),
                             at(selection.SelBottom)};
    return shown.Contains(GridPixel(x), GridPixel(y));
}

int GridCursorAt(const ToolOptions& options, const Selection& selection, double x, double y,
                 int gridSide) {
    // Indexed by ToolKind's number, so the order here has to follow that enum.
    static constexpr int kToolCursor[] = {
        kCursorCrosshair, kCursorEraser,    kCursorPaintPot,  kCursorPipette,
        kCursorPencil,    kCursorBrush,     kCursorSpray,     kCursorCrosshair,
        kCursorCrosshair, kCursorCrosshair, kCursorCrosshair, kCursorCrosshair,
    };
    const int tool = static_cast<int>(options.CurrentTool);
    if (options.CurrentTool == ToolKind::ToolSelect && !selection.DrawingSelection &&
        PointerOverSelection(selection, x, y, gridSide))
        return kCursorMove;
    return tool >= 0 && tool < 12 ? kToolCursor[tool] : kCursorCrosshair;
}

}  // namespace gc
