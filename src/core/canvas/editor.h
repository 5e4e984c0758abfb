// The shared editor state, held by one Editor object in four groups: the
// Document (the Canvas and what belongs to the file), the ToolOptions, the
// Selection and the DragState of the pointer, plus the two drawing colours.
// A function takes the group it needs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/stored_image.h"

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

// The picture and what belongs to it: the Canvas, its one undo step, whether
// it has unsaved changes and the file it came from.
class Document {
  public:
    // The working image. Replaced whole by the icon reader; never keep a
    // reference across an open.
    Canvas canvas = MakeCanvas();
    int ImageWidth = kCanvasSide;
    int ImageHeight = kCanvasSide;

    bool Modified = false;
    // The icon file last opened or saved; empty for none.
    std::string CurrentFileName;
    // CurrentFileName is a cursor: Save writes a cursor with this hotspot
    // (cells 0 to 31) until Save as makes the document an icon.
    bool CurrentFileIsCursor = false;
    int CursorHotspotX = 0;
    int CursorHotspotY = 0;
    // CurrentFileName is an X cursor file: Save asks for the name of a cursor
    // to write instead, never writing over it.
    bool CurrentFileIsXcursor = false;
    // The opened file's images other than 32 by 32, which Save writes again
    // beside the picture, byte for byte, and the place among them where the
    // picture goes. None for a new, imported or extracted picture.
    std::vector<StoredIconImage> OtherImages;
    std::size_t OtherImagesAt = 0;

    // Undo: one stored state.
    void CreateBackup();
    // Puts the stored state back; returns false (and does nothing) when none is stored.
    bool RestoreBackup();
    bool UndoAvailable() const { return undoAvailable_; }
    const std::optional<Surface>& UndoImage() const { return undoImage_; }

  private:
    std::optional<Surface> undoImage_;
    bool undoAvailable_ = false;
};

// The current tool and every tool's options.
struct ToolOptions {
    ToolKind CurrentTool = ToolKind::ToolSelect;
    std::uint8_t EraserSize = 0;
    std::uint8_t BrushShape = 0;
    std::uint8_t SpraySize = 0;
    std::uint8_t LineWidth = 0;
    std::uint8_t RectFillStyle = 0;
    std::uint8_t EllipseFillStyle = 0;
    std::uint8_t RoundRectFillStyle = 0;

    // The fill style of a shape tool (9 to 11), nullptr for other tools.
    std::uint8_t* FillStyleOf(ToolKind tool);
    const std::uint8_t* FillStyleOf(ToolKind tool) const;
};

// The selection in image cells, its phase, and the block a move carries.
struct Selection {
    bool HasSelection = false;
    // Left and top inclusive, right and bottom exclusive once the drag has
    // ended; while a new selection is dragged out the far corner may lie
    // left of or above the first.
    std::int32_t SelLeft = 0;
    std::int32_t SelTop = 0;
    std::int32_t SelRight = 0;
    std::int32_t SelBottom = 0;
    bool MovingSelection = false;
    bool DrawingSelection = false;
    // During a move: the selected pixels as they were at the press.
    std::optional<Surface> Block;

    raster::Rect Cells() const { return {SelLeft, SelTop, SelRight, SelBottom}; }

    // Orders the edges (left <= right, top <= bottom) and clamps them to the
    // image; a selection with nothing left inside the image is none.
    void ArrangeMask();
    // No selection: HasSelection false, the edges 0.
    void DestroyMask();
};

// What a drag of the pointer keeps from its press to its release.
struct DragState {
    // For figures and the spray: the press cell. For a selection move: the
    // grab offset, the press cell minus the selection's top-left.
    std::int32_t AnchorX = 0;
    std::int32_t AnchorY = 0;
    // The Canvas at the press of a figure or selection-move drag.
    std::optional<Surface> DragSnapshot;
    std::int16_t SprayButton = 0;
    // Escape ended the current drag.
    bool CancelDrag = false;
    // The cells the last move of a figure or selection move drew on; the
    // next move changes these cells back as well.
    raster::Rect LastBand{};
};

class Editor {
  public:
    Document document;
    ToolOptions options;
    Selection selection;
    DragState drag;

    // The four most recently used icon files, newest first; empty entries are "".
    std::array<std::string, 4> RecentFiles;

    // Drawing colours (the swatches show them).
    Colour LeftColour = 0x000000;
    Colour RightColour = 0xFFFFFF;
};

}  // namespace gc
