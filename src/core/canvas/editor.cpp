/*
 * Carries out the Document's two kinds of undo behind one set of calls, and keeps the tool and
 * selection state in order. keepHistory_ picks the kind: a single stored picture with a flag, or
 * UndoHistory, which then also determines Modified after each step, undo and redo.
 */
#include "core/canvas/editor.h"

#include <algorithm>
#include <utility>

namespace gc {

void Document::SetKeepHistory(bool on) {
    if (on == keepHistory_) return;
    if (on) {
        history_.Clear();
        if (undoAvailable_ && undoImage_) {
            // The copy takes the file details from the current state, since the one-step undo
            // stored only a picture; the canvas is then swapped for that picture.
            DocumentState behind = *this;
            behind.canvas = *undoImage_;
            history_.Seed(behind);
        }
        undoAvailable_ = false;
        if (Modified)
            history_.MarkDirty();
        else
            history_.MarkClean();
    } else {
        // Closes a step still under way first, so that Behind sees its result.
        history_.End(*this);
        const DocumentState* behind = history_.Behind();
        undoAvailable_ = behind != nullptr;
        if (behind) undoImage_ = behind->canvas;
        history_.Clear();
    }
    keepHistory_ = on;
}

void Document::CreateBackup() {
    if (keepHistory_) {
        BeginStep();
        return;
    }
    undoImage_ = canvas;
    undoAvailable_ = true;
}

void Document::BeginStep() {
    if (keepHistory_) history_.Begin(*this);
}

void Document::EndStep() {
    if (!keepHistory_) return;
    history_.End(*this);
    Modified = !history_.AtClean();
}

bool Document::RestoreBackup() {
    if (keepHistory_) {
        const bool stepped = history_.Undo(*this);
        Modified = !history_.AtClean();
        return stepped;
    }
    if (!undoAvailable_ || !undoImage_) return false;
    canvas = *undoImage_;
    // Only the flag is cleared. The picture stays in undoImage_, but a second undo finds nothing
    // to restore.
    undoAvailable_ = false;
    return true;
}

bool Document::Redo() {
    if (!keepHistory_) return false;
    const bool stepped = history_.Redo(*this);
    Modified = !history_.AtClean();
    return stepped;
}

bool Document::UndoAvailable() const { return keepHistory_ ? history_.CanUndo() : undoAvailable_; }

bool Document::RedoAvailable() const { return keepHistory_ && history_.CanRedo(); }

void Document::MarkClean() {
    Modified = false;
    // Harmless to the one-step undo, as SetKeepHistory sets the mark afresh when the history is
    // turned on.
    history_.MarkClean();
}

namespace {

// The fill style field of a shape tool in options, const or not.
template <typename Options>
auto FillStyleIn(Options& options, ToolKind tool) -> decltype(&options.RectFillStyle) {
    // One switch serves both overloads: the decltype return type gives a const pointer for const
    // options.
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
    // A selection dragged from 30 to 40 is clamped to 30..32 and stays; one from 40 to 50 becomes
    // 32..32, has no width and is dropped.
    if (SelRight == SelLeft || SelBottom == SelTop) DestroyMask();
}

void Selection::DestroyMask() {
    // MovingSelection, DrawingSelection and Block keep their values here.
    HasSelection = false;
    SelLeft = SelTop = SelRight = SelBottom = 0;
}

}  // namespace gc
