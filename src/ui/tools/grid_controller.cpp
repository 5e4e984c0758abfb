/*
 * Passes pointer and key input on to tools_ and sends the rectangles it returns to edits_. Control
 * also runs the other way: tools_ holds this object as its host and calls back for the text
 * dialog, the picker message, the spray timer and the cursor. While that timer runs, the canvas
 * can change without any pointer event.
 */
#include "ui/tools/grid_controller.h"

#include <QTimer>
#include <QWidget>

#include "ui/edit/edit_path.h"
#include "ui/platform/prompter.h"
#include "ui/tools/text_dialog.h"
#include "ui/tools/tool_pictures.h"

namespace gc::ui {

unsigned ToPointerButtons(Qt::MouseButtons buttons) {
    unsigned bits = kButtonNone;
    if (buttons & Qt::LeftButton) bits |= kButtonLeft;
    if (buttons & Qt::RightButton) bits |= kButtonRight;
    if (buttons & Qt::MiddleButton) bits |= kButtonMiddle;
    // Buttons beyond these three share one bit, so left plus a side button gives kButtonLeft |
    // kButtonOther.
    if (buttons & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) bits |= kButtonOther;
    return bits;
}

GridController::GridController(Editor& editor, EditPath& edits, Prompter& prompter, QWidget* grid,
                               QWidget* owner)
    : QObject(owner),
      document_(editor.document),
      edits_(edits),
      prompter_(prompter),
      grid_(grid),
      owner_(owner),
      tools_(editor, *this) {
    // tools_ already holds this object as its host, but SetSprayTimer dereferences tmrPoints_, so
    // it must not be called before this point.
    tmrPoints_ = new QTimer(this);
    tmrPoints_->setObjectName("tmrPoints");
    tmrPoints_->setInterval(100);
    connect(tmrPoints_, &QTimer::timeout, this, [this] {
        const raster::Rect changed = tools_.SprayTick();
        if (!changed.IsEmpty()) edits_.Changed(changed);
    });
    SetGridCursor(kCursorCrosshair);
}

int GridController::GridSide() const { return grid_ ? grid_->width() : kCanvasSide; }

void GridController::Press(Qt::MouseButton button, QPointF pos) {
    // An empty rectangle is reported too, here and in Release; Move and Escape leave it out.
    edits_.Changed(tools_.Press(ToPointerButtons(button), pos.x(), pos.y(), GridSide()));
}

void GridController::Move(Qt::MouseButtons buttons, QPointF pos) {
    const raster::Rect changed =
        tools_.Move(ToPointerButtons(buttons), pos.x(), pos.y(), GridSide());
    if (!changed.IsEmpty()) edits_.Changed(changed);
}

void GridController::Release(Qt::MouseButton button, QPointF pos) {
    edits_.Changed(tools_.Release(ToPointerButtons(button), pos.x(), pos.y(), GridSide()));
}

void GridController::Escape() {
    const raster::Rect now = tools_.Escape();
    if (!now.IsEmpty()) edits_.Changed(now);
}

void GridController::OpenTextDialog(int offX, int offY, raster::Colour newForeColor) {
    TextDialog dialog(edits_, document_, offX, offY, newForeColor, owner_);
    dialog.exec();
}

void GridController::ShowPickerMessage(const std::string& text) {
    prompter_.ShowMessage(owner_, QString::fromStdString(text), MessageIcon::None,
                          MessageButtons::Ok);
}

void GridController::SetSprayTimer(bool enabled) {
    if (enabled) {
        // Starting a running QTimer restarts its interval, so requests repeated faster than 100 ms
        // would keep putting off the tick.
        if (!tmrPoints_->isActive()) tmrPoints_->start();
    } else {
        tmrPoints_->stop();
    }
}

void GridController::ColoursChanged() { emit drawingColoursChanged(); }

void GridController::SetGridCursor(int cursorIndex) {
    if (cursorIndex < 0 || cursorIndex > 7 || cursorIndex == cursorIndex_) return;
    cursorIndex_ = cursorIndex;
    // The index is kept even without a grid, so GridCursorIndex still answers with it.
    if (!grid_) return;
    // Each cursor is drawn the first time it is needed.
    std::optional<QCursor>& cursor = cursors_[cursorIndex];
    if (!cursor) cursor = GridCursorShape(cursorIndex);
    grid_->setCursor(*cursor);
}

void GridController::ShowStatusReadout(double x, double y) { emit statusReadout(x, y); }

}  // namespace gc::ui
