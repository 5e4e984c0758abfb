// The shared editor state: the Canvas and everything the tools, commands and
// windows share about it, held by one Editor object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "canvas/canvas.h"

namespace gc {

enum class ToolKind : std::int32_t {
    ToolSelect = 0,
    ToolEraser = 1,
    ToolFill = 2,
    ToolPicker = 3,
    ToolPencil = 4,
    ToolBrush = 5,
    ToolSpray = 6,
    ToolText = 7,
    ToolLine = 8,
    ToolRectangle = 9,
    ToolEllipse = 10,
    ToolRoundRect = 11,
};

class Editor {
public:
    Editor();

    // The working image. Replaced whole by the icon reader; never keep a
    // reference across an open.
    Canvas canvas;
    int ImageWidth = kCanvasSide;
    int ImageHeight = kCanvasSide;

    // Tool and options.
    ToolKind CurrentTool = ToolKind::ToolSelect;
    std::uint8_t EraserSize = 0;
    std::uint8_t BrushShape = 0;
    std::uint8_t SpraySize = 0;
    std::uint8_t LineWidth = 0;
    std::uint8_t RectFillStyle = 0;
    std::uint8_t EllipseFillStyle = 0;
    std::uint8_t RoundRectFillStyle = 0;

    // Selection, in image cells.
    bool HasSelection = false;
    std::int32_t SelLeft = 0;
    std::int32_t SelTop = 0;
    std::int32_t SelRight = 0;
    std::int32_t SelBottom = 0;
    raster::Rect SelectionScreenRect{};  // zoomed-view pixels; empty when none
    bool MovingSelection = false;
    bool DrawingSelection = false;

    // Drag state.
    std::int32_t AnchorX = 0;
    std::int32_t AnchorY = 0;
    std::optional<Surface> DragSnapshot;
    std::int16_t SprayButton = 0;
    bool CancelDrag = false;

    // Document.
    bool Modified = false;
    std::string CurrentFileName;
    // The four most recently used icon files, newest first; empty entries are "".
    std::array<std::string, 4> RecentFiles;

    // Drawing colours (the swatches show them).
    Colour LeftColour = 0x000000;
    Colour RightColour = 0xFFFFFF;

    // Undo: one stored state.
    void CreateBackup();
    // Puts the stored state back; returns false (and does nothing) when none is stored.
    bool RestoreBackup();
    bool UndoAvailable() const { return undoAvailable_; }
    const std::optional<Surface>& UndoImage() const { return undoImage_; }
    // Called whenever UndoAvailable changes (the window enables "&Undo" by it).
    std::function<void(bool)> onUndoAvailableChanged;

    // Clears the selection state (HasSelection false, edges 0, screen rect empty).
    void DestroyMask();

private:
    void SetUndoAvailable(bool available);
    std::optional<Surface> undoImage_;
    bool undoAvailable_ = false;
};

}  // namespace gc
