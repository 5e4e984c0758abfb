// The window side of the drawing tools: turns the grid's pointer and key events
// into calls of the core's pointer state machine, hands the cells each call
// changed to the edit path, and does what that machine asks of the window
// (text dialog, picker message, spray timer, grid cursor; the swatches and the
// status readout through signals).
#pragma once

#include <QCursor>
#include <QObject>
#include <QPointF>
#include <array>
#include <optional>

#include "core/canvas/editor.h"
#include "core/tools/pointer_tools.h"
#include "core/tools/tool_host.h"

class QTimer;
class QWidget;

namespace gc::ui {

class EditPath;
class Prompter;

class GridController : public QObject, public ToolHost {
    Q_OBJECT
  public:
    // The pointer acts on editor; what it changed goes out through edits.
    // grid: the zoomed grid picIcon (its width is the grid side); owner: the
    // main window, owner of the dialogs and of the spray timer tmrPoints;
    // prompter shows the picker's message.
    GridController(Editor& editor, EditPath& edits, Prompter& prompter, QWidget* grid,
                   QWidget* owner);

    // Pointer events of the grid, positions in grid pixels; the cells each
    // changed go to the edit path.
    void Press(Qt::MouseButton button, QPointF pos);
    void Move(Qt::MouseButtons buttons, QPointF pos);
    void Release(Qt::MouseButton button, QPointF pos);
    // The Escape key on the grid.
    void Escape();

    PointerTools& Tools() { return tools_; }
    int GridCursorIndex() const { return cursorIndex_; }

    // ToolHost.
    void OpenTextDialog(int offX, int offY, raster::Colour newForeColor) override;
    void ShowPickerMessage(const std::string& text) override;
    void SetSprayTimer(bool enabled) override;
    void ColoursChanged() override;
    void SetGridCursor(int cursorIndex) override;
    void ShowStatusReadout(double x, double y) override;

  signals:
    // LeftColour or RightColour changed.
    void drawingColoursChanged();
    // A move with no single button held at (x, y) in grid pixels.
    void statusReadout(double x, double y);

  private:
    int GridSide() const;

    const Document& document_;
    EditPath& edits_;
    Prompter& prompter_;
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
