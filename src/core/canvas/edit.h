// The one edit path: every command that changes the picture (the effects,
// Delete, Cut, Paste) goes through ApplyEdit, which takes the undo snapshot
// when the command takes one, lets the command change the Canvas within an
// area, sets Modified and reports the changed cells; the window repaints
// exactly those cells. What replaces the whole document (New, Open, import,
// extraction) goes through ReplaceDocument, and Undo and Redo through
// UndoEdit and RedoEdit.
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
// change still runs, with an empty area). With the history on, every change
// is a step of its own (or part of the press under way), undo Take or Skip.
raster::Rect ApplyEdit(Document& document, const raster::Rect& area, UndoStep undo,
                       const EditFunction& change);

// What replacing the whole document does to Modified with the one-step undo:
// keep it (New), set it (import) or clear it (Open, extraction). With the
// history on, Modified follows the history, and Cleared makes the new state
// the one that clears it.
enum class ModifiedAfter { Kept, Set, Cleared };

// Replaces the whole document: returns whether it did, and then only may it
// have changed the document.
using ReplaceFunction = std::function<bool(Document& document)>;

// New, Open, Import picture, Extract from file: runs replace, which takes no
// one-step snapshot (Undo keeps the picture stored before); with the history
// on the document before becomes a state of its own. Returns whether replace
// replaced the document.
bool ReplaceDocument(Document& document, const ReplaceFunction& replace, ModifiedAfter modified);

// Edit > Undo through the same path: puts the stored state back. With the
// one-step undo it sets Modified. Returns the changed cells, the whole image,
// or an empty rectangle when no state was stored (then nothing changes).
raster::Rect UndoEdit(Document& document);

// Edit > Redo (history only): the state ahead back. Returns the whole image,
// or an empty rectangle when there is none.
raster::Rect RedoEdit(Document& document);

// The smallest rectangle holding both (an empty one adds nothing).
raster::Rect UnionOf(const raster::Rect& a, const raster::Rect& b);

}  // namespace gc
