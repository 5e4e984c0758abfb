// What the drag benchmarks share: the editor's main window sized so that its
// grid has a given side, a minimal widget that repaints only the cell a move
// changes (the floor the editor is measured against), and the path a drag
// takes over the cells.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "canvas/editor.h"
#include "main_window/drawing_tools.h"
#include "main_window/grid_widget.h"
#include "main_window/main_window.h"
#include "tools/tool_palette.h"

namespace gc::bench {

// The grid sides measured: a laptop's grid, a 4K screen's, 2048 and an
// 8K-class screen's.
inline constexpr int kDragSides[] = {512, 1504, 2048, 4096};

// Cells in drag order: a snake over every row, so each step lands on a cell
// next to the last one; after the last cell it starts over at the first.
inline QPoint SnakeCell(long step) {
    const int i = static_cast<int>(step % 1024);
    const int row = i / 32;
    const int col = (row % 2 == 0) ? i % 32 : 31 - i % 32;
    return {col, row};
}

// The smallest widget that does what a drag needs: a back buffer of the
// grid's side, the pressed cell filled in the button's colour (left black,
// right white), and only that cell's rectangle updated and painted.
class DirtyRectWidget : public QWidget {
  public:
    explicit DirtyRectWidget(int side) : buffer_(side, side, QImage::Format_RGB32) {
        setObjectName(QStringLiteral("floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(side, side);
        buffer_.fill(qRgb(255, 192, 128));
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), buffer_, r);
    }
    void mousePressEvent(QMouseEvent* event) override { Paint(event); }
    void mouseMoveEvent(QMouseEvent* event) override { Paint(event); }

  private:
    void Paint(QMouseEvent* event) {
        const Qt::MouseButtons held = event->buttons();
        if (held != Qt::LeftButton && held != Qt::RightButton) return;
        const int s = width() / 32;
        const QPoint p = event->position().toPoint();
        const QRect cell(p.x() / s * s, p.y() / s * s, s, s);
        QPainter(&buffer_).fillRect(cell, held == Qt::LeftButton ? Qt::black : Qt::white);
        update(cell);
    }

    QImage buffer_;
};

// The editor's main window, shown at the top-left, laid out so that its grid
// is side pixels on a side, with the pencil chosen.
inline std::unique_ptr<ui::MainWindow> EditorWithGridSide(int side) {
    auto window = std::make_unique<ui::MainWindow>();
    window->move(0, 0);
    window->showNormal();
    // A grid of the client width less the tool column, when the client area is
    // tall enough for it above the colour strip and the status bar.
    const QSize extra = window->size() - window->centralWidget()->size();
    window->resize(side + 64 + extra.width(), side + 69 + extra.height());
    window->drawingTools().Palette()->ChooseToolIndex(static_cast<int>(ToolKind::ToolPencil));
    QCoreApplication::processEvents();
    return window;
}

}  // namespace gc::bench
