// Where the printed picture goes: the square's side from the magnification,
// its place centred on the page, its place on the dialog's sheet preview, and
// the cells it is printed as.
#pragma once

#include <array>
#include <string_view>

#include "core/canvas/canvas.h"

namespace gc::print {

struct PrintBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PrintBox&, const PrintBox&) = default;
};

// The side s in printer pixels for a magnification text ("100%" .. "5000%"):
// its leading number times 32 / 100, halves to even. 0 when that is not a
// positive number that fits.
int PrintSide(std::string_view magnification);

// The square of side s centred on a printable area of pageWidth by
// pageHeight printer pixels; each origin rounded halves to even.
PrintBox PrintPlacement(int pageWidth, int pageHeight, int side);

// The same square on a sheet of sheetWidth by sheetHeight screen pixels that
// stands for the page. Empty when the page has no size.
PrintBox PreviewPlacement(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight, int side);

// Edges of the 32 cells along a side of s printer pixels: cell i covers
// [edges[i], edges[i + 1]), so each printer pixel shows the image pixel that a
// nearest-pixel stretch would give it.
std::array<int, kCanvasSide + 1> PrintCellEdges(int side);

// The Canvas as it goes on paper: every TransparentKey pixel white.
Canvas PaperPicture(const Canvas& canvas);

}  // namespace gc::print
