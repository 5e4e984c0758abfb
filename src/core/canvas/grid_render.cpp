/*
 * Stretches a small grid of source pixels over a screen as solid blocks, works out which cells and
 * screen pixels a change touches, and inverts a dotted outline. RenderGrid goes through
 * RenderGridArea to RenderGridBand, which writes the pixels, while ScreenBlocks gives the same
 * picture as rectangles. They rest on two mappings that must change together: screen to source
 * rounds down, and FirstScreenPixel, source to screen, rounds up. Nothing is kept between calls.
 */
#include "core/canvas/grid_render.h"

#include <algorithm>
#include <cstring>

namespace gc {

namespace {

// The first screen pixel whose source pixel is s or later: ceil(s * extent / sourceExtent).
int FirstScreenPixel(int s, int extent, int sourceExtent) {
    // The product is taken in 64 bits so it cannot overflow an int, and adding sourceExtent - 1
    // rounds up for s of 0 or more. With 3 source pixels over 10 screen pixels, s = 1 gives (10 +
    // 2) / 3 = 4: pixel 4 maps back to 4 * 3 / 10 = 1, pixel 3 still to 0.
    return static_cast<int>((static_cast<std::int64_t>(s) * extent + sourceExtent - 1) /
                            sourceExtent);
}

}  // namespace

void RenderGrid(const raster::Surface& source, int sourceWidth, int sourceHeight,
                const ScreenBuffer& destination) {
    RenderGridArea(source, sourceWidth, sourceHeight, destination,
                   raster::Rect{0, 0, destination.width, destination.height});
}

void RenderGridArea(const raster::Surface& source, int sourceWidth, int sourceHeight,
                    const ScreenBuffer& destination, raster::Rect area) {
    area = area.Intersected(raster::Rect{0, 0, destination.width, destination.height});
    RenderGridBand(source, sourceWidth, sourceHeight, destination.width, destination.height,
                   SubBuffer(destination, area), area);
}

void RenderGridBand(const raster::Surface& source, int sourceWidth, int sourceHeight, int width,
                    int height, const ScreenBuffer& band, raster::Rect area) {
    sourceWidth = std::min(sourceWidth, source.Width());
    sourceHeight = std::min(sourceHeight, source.Height());
    // The band's 0,0 stands for the corner of area after this clip, so when area begins left of or
    // above the screen, the band must begin at the screen's edge.
    area = area.Intersected(raster::Rect{0, 0, width, height});
    area.right = std::min(area.right, area.left + band.width);
    area.bottom = std::min(area.bottom, area.top + band.height);
    if (source.IsNull() || sourceWidth <= 0 || sourceHeight <= 0 || area.IsEmpty() ||
        band.pixels == nullptr) {
        return;
    }
    // The source columns that show in the area.
    const int firstColumn =
        static_cast<int>(static_cast<std::int64_t>(area.left) * sourceWidth / width);
    const int lastColumn =
        static_cast<int>(static_cast<std::int64_t>(area.right - 1) * sourceWidth / width);
    const auto spanBytes = static_cast<std::size_t>(area.Width()) * sizeof(ScreenPixel);
    int previousSourceRow = -1;
    ScreenPixel* previousRow = nullptr;
    for (int y = area.top; y < area.bottom; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * sourceHeight / height);
        // The band's row of screen row y; its pixel 0 is the area's left column.
        ScreenPixel* row = band.Row(y - area.top);
        // The source row never falls as y grows, so screen rows that share one are adjacent and
        // comparing with the last is enough.
        if (sy == previousSourceRow) {
            // The rest of a block's rows are copies of its first.
            std::memcpy(row, previousRow, spanBytes);
            continue;
        }
        const std::uint8_t* bgr = source.Row(sy);
        for (int sx = firstColumn; sx <= lastColumn; ++sx) {
            // Screen columns whose source column is sx, within the area.
            const int x0 = std::max(FirstScreenPixel(sx, width, sourceWidth), area.left);
            const int x1 = std::min(FirstScreenPixel(sx + 1, width, sourceWidth), area.right);
            const ScreenPixel pixel = 0xFF000000u | (ScreenPixel{bgr[3 * sx + 2]} << 16) |
                                      (ScreenPixel{bgr[3 * sx + 1]} << 8) |
                                      ScreenPixel{bgr[3 * sx]};
            // When the picture is shrunk a source column may own no pixel: with 10 columns over 3
            // pixels, columns 1 and 2 both start at pixel 1, as (3 + 9) / 10 and (6 + 9) / 10 are
            // both 1.
            if (x0 < x1) std::fill(row + (x0 - area.left), row + (x1 - area.left), pixel);
        }
        previousSourceRow = sy;
        previousRow = row;
    }
}

void ScreenBlocks(const raster::Surface& source, int sourceWidth, int sourceHeight, int width,
                  int height, raster::Rect area, std::vector<ScreenBlock>& blocks) {
    blocks.clear();
    sourceWidth = std::min(sourceWidth, source.Width());
    sourceHeight = std::min(sourceHeight, source.Height());
    area = area.Intersected(raster::Rect{0, 0, width, height});
    if (source.IsNull() || sourceWidth <= 0 || sourceHeight <= 0 || area.IsEmpty()) return;
    // The same source pixel for each screen pixel as RenderGridBand takes.
    auto sourceOf = [](int screen, int extent, int sourceExtent) {
        return static_cast<int>(static_cast<std::int64_t>(screen) * sourceExtent / extent);
    };
    const int firstColumn = sourceOf(area.left, width, sourceWidth);
    const int lastColumn = sourceOf(area.right - 1, width, sourceWidth);
    const int firstRow = sourceOf(area.top, height, sourceHeight);
    const int lastRow = sourceOf(area.bottom - 1, height, sourceHeight);
    for (int sy = firstRow; sy <= lastRow; ++sy) {
        const int top = std::max(FirstScreenPixel(sy, height, sourceHeight), area.top);
        const int bottom = std::min(FirstScreenPixel(sy + 1, height, sourceHeight), area.bottom);
        if (top >= bottom) continue;
        const std::uint8_t* bgr = source.Row(sy);
        for (int sx = firstColumn; sx <= lastColumn;) {
            const std::uint8_t* first = bgr + 3 * sx;
            // A run grows while all three colour bytes match. Columns that own no screen pixel
            // take part too, so one of another colour can split a run into two blocks of equal
            // pixel.
            int end = sx + 1;
            while (end <= lastColumn && std::equal(first, first + 3, bgr + 3 * end)) ++end;
            const int left = std::max(FirstScreenPixel(sx, width, sourceWidth), area.left);
            const int right = std::min(FirstScreenPixel(end, width, sourceWidth), area.right);
            if (left < right) {
                const ScreenPixel pixel = 0xFF000000u | (ScreenPixel{first[2]} << 16) |
                                          (ScreenPixel{first[1]} << 8) | ScreenPixel{first[0]};
                blocks.push_back(ScreenBlock{raster::Rect{left, top, right, bottom}, pixel});
            }
            sx = end;
        }
    }
}

raster::Rect ScreenAreaOfCells(int width, int height, int sourceWidth, int sourceHeight,
                               raster::Rect cells) {
    if (sourceWidth <= 0 || sourceHeight <= 0) return {};
    // Keeps every edge at 0 or more, which the rounding up in FirstScreenPixel relies on, since
    // integer division cuts toward zero.
    cells = cells.Intersected(raster::Rect{0, 0, sourceWidth, sourceHeight});
    if (cells.IsEmpty()) return {};
    return raster::Rect{FirstScreenPixel(cells.left, width, sourceWidth),
                        FirstScreenPixel(cells.top, height, sourceHeight),
                        FirstScreenPixel(cells.right, width, sourceWidth),
                        FirstScreenPixel(cells.bottom, height, sourceHeight)};
}

std::vector<raster::Rect> DifferingCells(const raster::Surface& before, const raster::Surface& now,
                                         raster::Rect area) {
    area = area.Intersected(before.Bounds()).Intersected(now.Bounds());
    std::vector<raster::Rect> done;
    std::vector<raster::Rect> open;  // runs of the row above, still growing down
    std::vector<raster::Rect> row;
    // Goes one row past the area: that last pass reads no pixels and leaves row empty, so every
    // run still open moves to done.
    for (int y = area.top; y <= area.bottom; ++y) {
        row.clear();
        if (y < area.bottom) {
            for (int x = area.left; x < area.right;) {
                if (before.GetPixel(x, y) == now.GetPixel(x, y)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < area.right && before.GetPixel(x, y) != now.GetPixel(x, y)) ++x;
                row.push_back(raster::Rect{start, y, x, y + 1});
            }
        }
        // A run of the row above goes on when this row has the same run.
        for (raster::Rect& run : open) {
            // Both ends must match. If columns 2 to 4 differ in rows 3 and 4, and columns 2 to 5
            // in row 5, the result is one rectangle for rows 3 and 4 and another for row 5.
            const auto same = std::find_if(row.begin(), row.end(), [&](const raster::Rect& r) {
                return r.left == run.left && r.right == run.right;
            });
            if (same != row.end()) {
                run.bottom = y + 1;
                row.erase(same);
            } else {
                done.push_back(run);
                // Emptied rather than erased, since erasing here would upset the loop over open;
                // erase_if removes it afterwards.
                run = {};
            }
        }
        std::erase_if(open, [](const raster::Rect& r) { return r.IsEmpty(); });
        open.insert(open.end(), row.begin(), row.end());
    }
    return done;
}

ScreenBuffer SubBuffer(const ScreenBuffer& buffer, raster::Rect area) {
    area = area.Intersected(raster::Rect{0, 0, buffer.width, buffer.height});
    if (area.IsEmpty() || buffer.pixels == nullptr) return {};
    // The view shares the pixels and keeps the full stride, so writes reach buffer's memory, and
    // the view is usable only while that memory lives.
    return ScreenBuffer{buffer.Row(area.top) + area.left, area.Width(), area.Height(),
                        buffer.strideInPixels};
}

namespace {

// Inverts the pixel if its place along the outline is an even one and it lies
// inside the buffer.
void InvertDot(const ScreenBuffer& buffer, int x, int y, std::int64_t phase) {
    if ((phase & 1) == 0 && x >= 0 && y >= 0 && x < buffer.width && y < buffer.height) {
        // The top byte stays as it is: 0xFF102030 becomes 0xFFEFDFCF. Drawing the same outline a
        // second time restores the pixels.
        buffer.Row(y)[x] ^= 0x00FFFFFFu;
    }
}

}  // namespace

void InvertDottedOutline(const ScreenBuffer& destination, raster::Rect rect) {
    rect = rect.Normalised();
    if (rect.IsEmpty() || destination.pixels == nullptr) return;
    const std::int64_t left = rect.left;
    const std::int64_t top = rect.top;
    const std::int64_t right = std::int64_t{rect.right} - 1;
    const std::int64_t bottom = std::int64_t{rect.bottom} - 1;
    // The outline is walked clockwise from the top-left corner; each edge only
    // over the part that can touch the buffer, its dot phase computed from the
    // distance walked so far.
    const std::int64_t w = destination.width;
    const std::int64_t h = destination.height;
    // Clamping to one pixel outside the buffer bounds the walk by the buffer's size, while
    // InvertDot still rejects those ends. Clamping to 0 instead would draw an edge lying off the
    // left side into column 0.
    auto clampX = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, w); };
    auto clampY = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, h); };

    // The phase counts from the real corner: with left = -5 the walk starts at x = -1, then x = 0
    // has phase 5 and is skipped, and x = 1 has phase 6 and is inverted.
    for (std::int64_t x = clampX(left); x <= clampX(right); ++x) {
        InvertDot(destination, static_cast<int>(x), static_cast<int>(top), x - left);
    }
    const std::int64_t afterTop = right - left + 1;
    for (std::int64_t y = clampY(top + 1); y <= clampY(bottom); ++y) {
        InvertDot(destination, static_cast<int>(right), static_cast<int>(y),
                  afterTop + (y - top - 1));
    }
    const std::int64_t afterRight = afterTop + (bottom - top);
    // In a box one row high the bottom edge is the top edge, and a second walk could undo its
    // dots.
    if (bottom > top) {
        for (std::int64_t x = clampX(right - 1); x >= clampX(left); --x) {
            InvertDot(destination, static_cast<int>(x), static_cast<int>(bottom),
                      afterRight + (right - 1 - x));
        }
    }
    // In a box 4 wide and 3 high the top takes phases 0 to 3, the right 4 and 5, the bottom 6 to 8
    // and the left 9, each edge leaving out corners already walked. The count is even for any box
    // at least 2 by 2, so the walk ends on a gap beside the first dot.
    const std::int64_t afterBottom = afterRight + (right - left);
    if (right > left) {
        for (std::int64_t y = clampY(bottom - 1); y > clampY(top); --y) {
            InvertDot(destination, static_cast<int>(left), static_cast<int>(y),
                      afterBottom + (bottom - 1 - y));
        }
    }
}

}  // namespace gc
