// The shared editor state, held by one Editor object in groups: the Document
// (the Canvas, what belongs to the file, and its undo), the ToolOptions, the
// Selection, the DragState of the pointer and the DrawingColours. A function
// takes the groups it needs.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/canvas/history.h"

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

// The picture and what belongs to it (the DocumentState: the Canvas, the file
// it came from, icon or cursor, the hotspot), whether it has unsaved changes,
// and its undo: one stored picture by default, or the history of whole states
// once KeepHistory is turned on.
class Document : public DocumentState {
  public:
    int ImageWidth = kCanvasSide;
    int ImageHeight = kCanvasSide;

    bool Modified = false;

    // Whether the history is kept. Turning it on makes the one stored picture,
    // if any, the state behind the current one; turning it off keeps the state
    // just behind the current one as the one stored picture and drops the rest.
    bool KeepsHistory() const { return keepHistory_; }
    void SetKeepHistory(bool on);

    // Before a change that takes the undo snapshot. One step: stores the
    // picture. History: begins a step (see BeginStep).
    void CreateBackup();
    // History only: remembers the document as it is before the operation now
    // starting, unless one is under way already. One step: nothing.
    void BeginStep();
    // History only: ends the operation under way; the state before it is kept
    // when the document changed, and Modified follows the history (clear
    // exactly at the state last saved or opened). One step: nothing.
    void EndStep();

    // Undo. One step: puts the stored picture back (the file and Modified
    // stay) and is then used up. History: steps back one state, Modified
    // following. Returns false, with nothing changed, when there is nothing to
    // undo.
    bool RestoreBackup();
    // History only: steps forward one state; false when none is ahead.
    bool Redo();
    bool UndoAvailable() const;
    bool RedoAvailable() const;
    // The one stored picture of the one-step undo.
    const std::optional<raster::Surface>& UndoImage() const { return undoImage_; }

    // The document is now the one on disk (saved, opened): Modified clear,
    // and with the history this state is the one that clears it again.
    void MarkClean();

  private:
    std::optional<raster::Surface> undoImage_;
    bool undoAvailable_ = false;
    bool keepHistory_ = false;
    UndoHistory history_;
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
    std::optional<raster::Surface> Block;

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
    std::optional<raster::Surface> DragSnapshot;
    std::int16_t SprayButton = 0;
    // Escape ended the current drag.
    bool CancelDrag = false;
    // The cells the last move of a figure or selection move drew on; the
    // next move changes these cells back as well.
    raster::Rect LastBand{};
};

// The left and right drawing colours (the swatches show them).
struct DrawingColours {
    Colour LeftColour = 0x000000;
    Colour RightColour = 0xFFFFFF;
};

// The whole editor state; its drawing colours are a group of their own, so a
// function can take those alone.
class Editor : public DrawingColours {
  public:
    Document document;
    ToolOptions options;
    Selection selection;
    DragState drag;

    // The four most recently used icon files, newest first; empty entries are "".
    std::array<std::string, 4> RecentFiles;
};

}  // namespace gc
