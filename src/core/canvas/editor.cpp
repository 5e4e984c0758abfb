#include "core/canvas/editor.h"

#include <algorithm>
#include <utility>

namespace gc {

void Document::CreateBackup() {
    undoImage_ = canvas;
    undoAvailable_ = true;
}

bool Document::RestoreBackup() {
    if (!undoAvailable_ || !undoImage_) return false;
    canvas = *undoImage_;
    undoAvailable_ = false;
    return true;
}

namespace {

// The fill style field of a shape tool in options, const or not.
template <typename Options>
auto FillStyleIn(Options& options, ToolKind tool) -> decltype(&options.RectFillStyle) {
    switch (tool) {
        case ToolKind::ToolRectangle:
            return &options.RectFillStyle;
        case ToolKind::ToolEllipse:
            return &options.EllipseFillStyle;
        case ToolKind::ToolRoundRect:
            return &options.RoundRectFillStyle;
        default:
            return nullptr;
    }
}

}  // namespace

std::uint8_t* ToolOptions::FillStyleOf(ToolKind tool) { return FillStyleIn(*this, tool); }

const std::uint8_t* ToolOptions::FillStyleOf(ToolKind tool) const {
    return FillStyleIn(*this, tool);
}

void Selection::ArrangeMask() {
    if (SelRight < SelLeft) std::swap(SelLeft, SelRight);
    if (SelBottom < SelTop) std::swap(SelTop, SelBottom);
    SelLeft = std::clamp(SelLeft, 0, kCanvasSide);
    SelRight = std::clamp(SelRight, 0, kCanvasSide);
    SelTop = std::clamp(SelTop, 0, kCanvasSide);
    SelBottom = std::clamp(SelBottom, 0, kCanvasSide);
    if (SelRight == SelLeft || SelBottom == SelTop) DestroyMask();
}

void Selection::DestroyMask() {
    HasSelection = false;
    SelLeft = SelTop = SelRight = SelBottom = 0;
}

}  // namespace gc
