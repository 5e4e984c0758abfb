#include "core/print/print_geometry.h"

#include <cstdint>

#include "core/canvas/typed_number.h"

namespace gc::print {

namespace {

int RoundToInt(double value) {
    const std::optional<std::int32_t> rounded = RoundToInt32(value);
    return rounded ? *rounded : 0;
}

}  // namespace

int PrintSide(std::string_view magnification) {
    const std::optional<std::int32_t> side =
        RoundToInt32(ReadLeadingNumber(magnification) * kCanvasSide / 100.0);
    return side && *side > 0 ? *side : 0;
}

PrintBox PrintPlacement(int pageWidth, int pageHeight, int side) {
    return {RoundToInt((static_cast<double>(pageWidth) - side) / 2),
            RoundToInt((static_cast<double>(pageHeight) - side) / 2), side, side};
}

PrintBox PreviewPlacement(int sheetWidth, int sheetHeight, int pageWidth, int pageHeight,
                          int side) {
    if (pageWidth <= 0 || pageHeight <= 0) return {};
    const double scaleX = static_cast<double>(sheetWidth) / pageWidth;
    const double scaleY = static_cast<double>(sheetHeight) / pageHeight;
    return {RoundToInt((static_cast<double>(pageWidth) - side) / 2 * scaleX),
            RoundToInt((static_cast<double>(pageHeight) - side) / 2 * scaleY),
            RoundToInt(scaleX * side), RoundToInt(scaleY * side)};
}

std::array<int, kCanvasSide + 1> PrintCellEdges(int side) {
    std::array<int, kCanvasSide + 1> edges{};
    if (side <= 0) return edges;
    for (int i = 0; i <= kCanvasSide; ++i) {
        // ceil(i * side / 32): the first printer pixel whose source is cell i.
        const std::int64_t scaled = std::int64_t{i} * side;
        edges[i] = static_cast<int>((scaled + kCanvasSide - 1) / kCanvasSide);
    }
    return edges;
}

Canvas PaperPicture(const Canvas& canvas) {
    Canvas paper(kCanvasSide, kCanvasSide);
    paper.Fill(raster::Rgb(255, 255, 255));
    FlattenOntoColor(canvas, 0, 0, kCanvasSide, kCanvasSide, TransparentKey,
                     raster::Rgb(255, 255, 255), paper);
    return paper;
}

}  // namespace gc::print
