// The selection tool's three pointer phases, called by PointerTools after the
// common steps of each (the press has already set Modified and taken the undo
// image; each phase is followed by a repaint). (x, y) is the pointer position
// in grid pixels, (cx, cy) its cell.
#pragma once

#include "canvas/editor.h"

namespace gc {

void SelectPress(Editor& editor, double x, double y, int cx, int cy);
void SelectMove(Editor& editor, int cx, int cy);
void SelectRelease(Editor& editor, int cx, int cy);
// Escape with ToolSelect: the selection (or the one being dragged) is dropped.
void SelectEscape(Editor& editor);

}  // namespace gc
