// The window side of the drawing tools: turns the grid's pointer and key events
// into calls of the core's pointer state machine and does what that machine
// asks of the window (text dialog, picker message, spray timer, repaint,
// swatches, grid cursor, status readout).
#pragma once

#include <QCursor>
#include <QObject>
#include <QPointF>
#include <array>
#include <functional>
#include <optional>

#include "canvas/editor.h"
#include "tools/pointer_tools.h"
#include "tools/tool_host.h"

class QKeyEvent;
class QTimer;
class QWidget;

namespace gc::ui {

class GridController : public QObject, public ToolHost {
    Q_OBJECT
  public:
    // grid: the zoomed grid picIcon (its width is the grid side); owner: the
    // main window, owner of the dialogs and of the spray timer tmrPoints.
    GridController(Editor& editor, QWidget* grid, QWidget* owner);

    // What the window does for the host's requests.
    std::function<void()> repaint;
    std::function<void()> coloursChanged;
    std::function<void(double x, double y)> statusReadout;

    // Pointer events of the grid, positions in grid pixels.
    void Press(Qt::MouseButton button, QPointF pos);
    void Move(Qt::MouseButtons buttons, QPointF pos);
    void Release(Qt::MouseButton button, QPointF pos);
    // A key on the grid; true when it was Escape.
    bool KeyPress(QKeyEvent* event);

    PointerTools& Tools() { return tools_; }
    QTimer* SprayTimer() const { return tmrPoints_; }
    int GridCursorIndex() const { return cursorIndex_; }

    // ToolHost.
    void OpenTextDialog(int offX, int offY, raster::Colour newForeColor) override;
    void ShowPickerMessage(const std::string& text) override;
    void SetSprayTimer(bool enabled) override;
    void RePaint() override;
    void ColoursChanged() override;
    void SetGridCursor(int cursorIndex) override;
    void ShowStatusReadout(double x, double y) override;

  private:
    int GridSide() const;

    Editor& editor_;
    QWidget* grid_;
    QWidget* owner_;
    PointerTools tools_;
    QTimer* tmrPoints_;
    std::array<std::optional<QCursor>, 8> cursors_;
    int cursorIndex_ = -1;
};

// Qt buttons as the core's PointerButton bits.
unsigned ToPointerButtons(Qt::MouseButtons buttons);

}  // namespace gc::ui
