// The one edit path: every command that changes the picture (the effects,
// Delete, Cut, Paste, Undo, import, extraction) goes through ApplyEdit, which
// takes the undo snapshot when the command takes one, lets the command change
// the Canvas within an area, sets Modified and reports the changed cells. The
// window repaints exactly those cells.
#pragma once

#include <functional>

#include "core/canvas/editor.h"

namespace gc {

// Whether a command takes the undo snapshot before it changes the picture.
enum class UndoStep { Take, Skip };

// The whole 32 by 32 image.
inline constexpr raster::Rect kWholeCanvas{0, 0, kCanvasSide, kCanvasSide};

// The cells a command limited to the selection works on: the selection when
// one exists, else the whole image.
raster::Rect SelectionOrCanvas(const Selection& selection);

// A command's change: draws on canvas within area (already clipped to the
// image) and changes no pixel outside it, since only area is repainted.
using EditFunction = std::function<void(Canvas& canvas, const raster::Rect& area)>;

// Takes the undo snapshot when undo is Take, runs change on the Canvas with
// area clipped to the image, sets Modified, and returns the changed cells:
// area clipped to the image (empty when it lies wholly outside, in which case
// change still runs, with an empty area).
raster::Rect ApplyEdit(Document& document, const raster::Rect& area, UndoStep undo,
                       const EditFunction& change);

// Edit > Undo through the same path: puts the stored state back and sets
// Modified. Returns the changed cells, the whole image, or an empty rectangle
// when no state was stored (then nothing changes).
raster::Rect UndoEdit(Document& document);

// The smallest rectangle holding both (an empty one adds nothing).
raster::Rect UnionOf(const raster::Rect& a, const raster::Rect& b);

}  // namespace gc
