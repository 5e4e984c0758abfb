// Block copies between colour surfaces and 1-bit bitmaps, with the Copy, And and
// Or combinations.
#include <cstring>
#include <vector>

#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

using detail::ClipSpan;
using detail::Span;

// Colour to colour. The result is false only when a surface is null; a block clipped away entirely
// still counts as success, with nothing drawn.
bool BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            Rop rop) {
    if (dst.IsNull() || src.IsNull()) return false;
    // The spans hold offsets into the w by h block, not coordinates. Adding one offset to both dx
    // and sx keeps source and destination pixels paired after clipping at either side.
    const Span cx = ClipSpan(dx, sx, w, dst.Width(), src.Width());
    const Span cy = ClipSpan(dy, sy, h, dst.Height(), src.Height());
    if (cx.Empty() || cy.Empty()) return true;
    const std::size_t rowBytes = static_cast<std::size_t>(cx.last - cx.first) * 3;
    const int rows = cy.last - cy.first;

    // Gather the source rows first, so that overlapping copies within one surface
    // read the picture as it was before the copy.
    std::vector<std::uint8_t> rowsCopy;
    // Without the copy, moving a block down by one row in place would write row 0 over row 1 and
    // then read that as the source, smearing the first row downwards.
    const bool same = &dst == &src;
    if (same) {
        rowsCopy.resize(rowBytes * static_cast<std::size_t>(rows));
        for (int j = 0; j < rows; ++j)
            std::memcpy(rowsCopy.data() + rowBytes * j,
                        src.Row(sy + cy.first + j) + 3 * (sx + cx.first), rowBytes);
    }
    for (int j = 0; j < rows; ++j) {
        // The gathered rows are packed from the first visible pixel, so j indexes them directly,
        // while a read from src still needs the clip offsets added.
        const std::uint8_t* in = same ? rowsCopy.data() + rowBytes * j
                                      : src.Row(sy + cy.first + j) + 3 * (sx + cx.first);
        std::uint8_t* out = dst.Row(dy + cy.first + j) + 3 * (dx + cx.first);
        if (rop == Rop::Copy) {
            std::memcpy(out, in, rowBytes);
        } else {
            // And and Or work bit by bit, so the three channels can be combined as plain bytes
            // without assembling a colour.
            for (std::size_t b = 0; b < rowBytes; ++b) out[b] = detail::Combine(out[b], in[b], rop);
        }
    }
    return true;
}

// Colour to 1-bit: a pixel equal to srcBackground gives 1, all others give 0. The match is exact,
// so a colour one step off in a single channel already counts as foreground.
bool BitBlt(MonoBitmap& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            Colour srcBackground, Rop rop) {
    if (dst.IsNull() || src.IsNull()) return false;
    const Span cx = ClipSpan(dx, sx, w, dst.Width(), src.Width());
    const Span cy = ClipSpan(dy, sy, h, dst.Height(), src.Height());
    if (cx.Empty() || cy.Empty()) return true;
    const Colour key = Rgb24(srcBackground);
    for (int j = cy.first; j < cy.last; ++j) {
        const std::uint8_t* in = src.Row(sy + j);
        for (int i = cx.first; i < cx.last; ++i) {
            const bool bit = detail::ReadPixel(in + 3 * (sx + i)) == key;
            dst.Set(dx + i, dy + j, detail::Combine(dst.Get(dx + i, dy + j), bit, rop));
        }
    }
    return true;
}

// 1-bit to colour, the reverse mapping: set bits become bkColour and clear bits textColour. With
// And, a white bkColour and a black textColour, set bits leave the destination alone and clear
// bits turn it black, so the bitmap acts as a mask.
bool BitBlt(Surface& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
            Rop rop, Colour textColour, Colour bkColour) {
    if (dst.IsNull() || src.IsNull()) return false;
    const Span cx = ClipSpan(dx, sx, w, dst.Width(), src.Width());
    const Span cy = ClipSpan(dy, sy, h, dst.Height(), src.Height());
    if (cx.Empty() || cy.Empty()) return true;
    for (int j = cy.first; j < cy.last; ++j) {
        std::uint8_t* out = dst.Row(dy + j);
        for (int i = cx.first; i < cx.last; ++i) {
            const Colour c = src.Get(sx + i, sy + j) ? bkColour : textColour;
            detail::PutPixel(out + 3 * (dx + i), c, rop);
        }
    }
    return true;
}

bool BitBlt(MonoBitmap& dst, int dx, int dy, int w, int h, const MonoBitmap& src, int sx, int sy,
            Rop rop) {
    if (dst.IsNull() || src.IsNull()) return false;
    const Span cx = ClipSpan(dx, sx, w, dst.Width(), src.Width());
    const Span cy = ClipSpan(dy, sy, h, dst.Height(), src.Height());
    if (cx.Empty() || cy.Empty()) return true;
    // Read everything first: the two may be one bitmap with overlapping rectangles.
    const int cw = cx.last - cx.first;
    const int ch = cy.last - cy.first;
    // One byte per visible pixel. Both factors are widened before multiplying, so the size is not
    // computed in int.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch));
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i)
            bits[static_cast<std::size_t>(j) * cw + i] =
                src.Get(sx + cx.first + i, sy + cy.first + j) ? 1 : 0;
    for (int j = 0; j < ch; ++j)
        for (int i = 0; i < cw; ++i) {
            const int x = dx + cx.first + i;
            const int y = dy + cy.first + j;
            // Each destination pixel is visited once, so Get still returns its value from before
            // the call, even when the rectangles overlap in one bitmap.
            dst.Set(x, y,
                    detail::Combine(dst.Get(x, y), bits[static_cast<std::size_t>(j) * cw + i] != 0,
                                    rop));
        }
    return true;
}

}  // namespace gc::raster
