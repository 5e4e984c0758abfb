// The pixel operations the editor is built on: block copies with raster
// combinations, stretches, fills, masks, lines, shapes and the flood fill.
// Every operation clips to the surfaces it touches; nothing reads or writes
// outside a buffer, whatever the coordinates. An operation on a null surface
// does nothing and returns false.
#pragma once

#include "core/raster/surface.h"

namespace gc::raster {

// How a source pixel combines with the destination pixel (per channel for
// colour surfaces, per bit for 1-bit ones).
enum class Rop {
    Copy,  // SRCCOPY / PATCOPY: destination = source
    And,   // SRCAND / DPa: destination = destination AND source
    Or,    // SRCPAINT / DPo: destination = destination OR source
};

// Colour to colour. Source and destination may be the same surface, with
// overlapping rectangles. Returns false only for a null surface.
bool BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            Rop rop = Rop::Copy);

// Colour to 1 bit: 1 exactly where the source pixel equals srcBackground
// (bits 24-31 ignored), 0 elsewhere; the bit then combines by rop.
bool BitBlt(MonoBitmap& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            Colour srcBackground, Rop rop = Rop::Copy);

// 1 bit to colour: 0 bits take textColour, 1 bits bkColour (a fresh context's
// defaults are black text on a white background), then combine by rop.
bool BitBlt(Surface& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
            Rop rop = Rop::Copy, Colour textColour = 0x000000, Colour bkColour = 0xFFFFFF);

// 1 bit to 1 bit.
bool BitBlt(MonoBitmap& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
            Rop rop = Rop::Copy);

enum class StretchMode {
    Nearest,   // each destination pixel takes the source pixel under its centre
    Halftone,  // each destination pixel is the coverage-weighted average of the
               // source pixels under it (area averaging)
};

// Stretch the source rectangle (sx, sy, sw, sh) onto the destination rectangle
// (dx, dy, dw, dh). A rectangle with a negative extent runs from its origin
// backwards (columns sx, sx - 1, ... sx + sw + 1), so a negative extent on one
// side mirrors along that axis: the source rectangle (31, 0, -32, 32) is the
// picture flipped left to right; negative on both sides does not mirror. A zero
// extent draws nothing. Source pixels outside the source count for nothing; a
// destination pixel with no source pixel under it keeps its colour. Halftone
// rounds each channel's average to the nearest. Source and destination may be
// the same surface.
bool StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh, StretchMode mode = StretchMode::Nearest);

// Solid fill and inversion of a rectangle (clipped; an empty rectangle does nothing).
bool FillRect(Surface& dst, const Rect& rect, Colour colour);
bool FillRect(MonoBitmap& dst, const Rect& rect, bool value);
bool InvertRect(Surface& dst, const Rect& rect);
bool InvertRect(MonoBitmap& dst, const Rect& rect);

// Pattern fill of a rectangle with a monochrome pattern that repeats from
// (originX, originY): 0 bits take textColour, 1 bits bkColour, combined with the
// destination by rop (And is DPa 0x00A000C9, Or is DPo 0x00FA0089).
bool PatBlt(Surface& dst, const Rect& rect, const MonoBitmap& pattern, int originX, int originY,
            Colour textColour, Colour bkColour, Rop rop);

struct Pen {
    Colour colour = 0;
    int width = 1;      // 1 to 5; other values are clamped into that range
    bool null = false;  // PS_NULL: draws no outline
};

struct Brush {
    Colour colour = 0xFFFFFF;
    bool null = false;  // hollow: no fill
};

// A pen line from (x0, y0) to (x1, y1), with the platform's pixels. Width 1: one
// pixel per step along the longer axis from the start point, the end point left
// out (a zero-length line draws nothing); across, the nearest pixel, a tie going
// up or left in either direction. Width 2 to 5: the band of the pen's width along
// the segment with the pen's round dot on both end points (a zero-length line
// draws the dot); even widths reach one pixel further up and to the left.
bool DrawLine(Surface& dst, int x0, int y0, int x1, int y1, const Pen& pen);

// Shapes in the box (left/top inclusive, right/bottom exclusive; an inverted box
// is normalised first; a box of zero width or height draws nothing), with the
// platform's pixels. A width-1 pen outlines inside the box; the brush fills
// within the outline. Rectangle: the outline is the box's border (a 1 by 1 box
// has none and draws nothing); with a null pen the brush fills columns left to
// right - 2 and rows top to bottom - 2. Ellipse and rounded rectangle: the
// platform's ellipse stepping; the brush covers the whole ellipse region of the
// box, with or without a pen. A rounded rectangle's corner ellipse (sizes count
// by their magnitude) is limited to the box, so a box within the corner size is
// the ellipse; a corner of 2 or less across either axis gives the rectangle. A
// wider pen outlines with every pixel of the shape within the pen's width of its
// edge.
bool DrawRectangle(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush);
bool DrawEllipse(Surface& dst, const Rect& box, const Pen& pen, const Brush& brush);
bool DrawRoundRect(Surface& dst, const Rect& box, int cornerWidth, int cornerHeight, const Pen& pen,
                   const Brush& brush);

// FLOODFILLSURFACE: when the pixel at (x, y) equals surfaceColour, the
// 4-connected area of surfaceColour around it takes fillColour. Returns false
// when (x, y) is outside or does not have surfaceColour; filling with the
// surface colour itself changes nothing and returns true.
bool FloodFillSurface(Surface& dst, int x, int y, Colour surfaceColour, Colour fillColour);

}  // namespace gc::raster
