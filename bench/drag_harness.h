// What the drag benchmarks share: the editor's main window sized so that its
// grid has a given side, minimal widgets that repaint only what a move changes
// (the floors the editor is measured against: the cells a stroke's move
// paints, the old and new rubber band of a shape), and the paths the drags
// take over the cells.
#pragma once

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/canvas/canvas.h"
#include "core/canvas/editor.h"
#include "core/canvas/grid_render.h"
#include "core/raster/ops.h"
#include "core/tools/freehand.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/tool_palette.h"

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

// The far corner of a rubber band dragged from cell 0,0: step s > 0 puts it
// on the diagonal at 1, 2, ..., 31, 30, ..., 2, 1, 2, ..., so the band grows
// to the whole grid and shrinks again, one cell per move.
inline QPoint BandCorner(long step) {
    const int t = static_cast<int>((step - 1) % 60);
    const int k = t <= 30 ? t + 1 : 61 - t;
    return {k, k};
}

// What every floor is: a square widget of the grid's side named "floor",
// painting every pixel of what it is asked to, in 32 by 32 cells.
class FloorWidget : public QWidget {
  protected:
    explicit FloorWidget(int side) {
        setObjectName(QStringLiteral("floor"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(side, side);
    }

    // The cell under the pointer.
    QPoint CellOf(QMouseEvent* event) const {
        const int s = width() / 32;
        const QPoint p = event->position().toPoint();
        return {p.x() / s, p.y() / s};
    }

    // Paints the parts of image that the paint event asks for.
    void PaintImage(QPaintEvent* event, const QImage& image) {
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), image, r);
    }

    // Paints the cells of a 32 by 32 picture that lie in the paint event's
    // region, each as a solid fill of its colour: what a widget showing solid
    // cells needs, without a back buffer of its own.
    void PaintCells(QPaintEvent* event, const raster::Surface& cells) {
        const int s = width() / 32;
        QPainter painter(this);
        for (const QRect& r : event->region()) {
            for (int y = r.top() / s; y <= r.bottom() / s && y < 32; ++y)
                for (int x = r.left() / s; x <= r.right() / s && x < 32; ++x)
                    painter.fillRect(QRect(x * s, y * s, s, s).intersected(r),
                                     QColor::fromRgb(ToScreenPixel(cells.GetPixel(x, y))));
        }
    }
};

// The smallest widget that does what a drag needs: a back buffer of the
// grid's side, the pressed cell filled in the button's colour (left black,
// right white), and only that cell's rectangle updated and painted.
class DirtyRectWidget : public FloorWidget {
  public:
    explicit DirtyRectWidget(int side)
        : FloorWidget(side), buffer_(side, side, QImage::Format_RGB32) {
        buffer_.fill(qRgb(255, 192, 128));
    }

  protected:
    void paintEvent(QPaintEvent* event) override { PaintImage(event, buffer_); }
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

// The smallest widget that does what a freehand stroke needs: 32 by 32 cells,
// each shown as a solid block. A press and each move stamp the tool's shape
// on the cells with the tool's own stamp and first option (the pencil's cell,
// the brush's disc, the eraser's box, the spray's burst, which is also
// stamped every 100 ms while a button is held, as the editor's timer does),
// in the button's colour (left black, right white); only the cells whose
// colour changed are updated.
class StrokeWidget : public FloorWidget {
  public:
    StrokeWidget(int side, ToolKind tool) : FloorWidget(side), cells_(MakeCanvas()), tool_(tool) {
        spray_.setInterval(100);
        QObject::connect(&spray_, &QTimer::timeout, this, [this] { Stamp(last_); });
    }

  protected:
    void paintEvent(QPaintEvent* event) override { PaintCells(event, cells_); }
    void mousePressEvent(QMouseEvent* event) override { Paint(event); }
    void mouseMoveEvent(QMouseEvent* event) override { Paint(event); }
    void mouseReleaseEvent(QMouseEvent*) override { spray_.stop(); }

  private:
    void Paint(QMouseEvent* event) {
        const Qt::MouseButtons held = event->buttons();
        if (held != Qt::LeftButton && held != Qt::RightButton) return;
        last_ = {CellOf(event),
                 held == Qt::LeftButton ? raster::Colour{0x000000} : raster::Colour{0xFFFFFF}};
        Stamp(last_);
        if (tool_ == ToolKind::ToolSpray && !spray_.isActive()) spray_.start();
    }
    struct At {
        QPoint cell;
        raster::Colour colour = 0;
    };
    void Stamp(const At& at) {
        const Canvas before = cells_;
        const int cx = at.cell.x();
        const int cy = at.cell.y();
        switch (tool_) {
            case ToolKind::ToolBrush:
                DrawBrushStamp(cells_, 0, cx, cy, at.colour);
                break;
            case ToolKind::ToolEraser:
                DrawEraser(cells_, cx, cy, 0, at.colour);
                break;
            case ToolKind::ToolSpray:
                SprayBurst(cells_, cx, cy, 0, at.colour, ++seed_);
                break;
            default:
                cells_.SetPixel(cx, cy, at.colour);
        }
        const int s = width() / 32;
        QRegion dirty;
        // Every stamp lies within the spray's reach of its cell.
        for (int y = std::max(cy - kMaxSprayDistance, 0); y <= std::min(cy + kMaxSprayDistance, 31);
             ++y)
            for (int x = std::max(cx - kMaxSprayDistance, 0);
                 x <= std::min(cx + kMaxSprayDistance, 31); ++x)
                if (before.GetPixel(x, y) != cells_.GetPixel(x, y))
                    dirty += QRect(x * s, y * s, s, s);
        if (!dirty.isEmpty()) update(dirty);
    }

    Canvas cells_;
    ToolKind tool_;
    QTimer spray_;
    At last_;
    std::uint64_t seed_ = 0;
};

// The smallest widget that does what a rubber band needs: a left press sets
// the anchor cell; each move puts the picture from before the press back over
// the old band and the new one, draws the new band's outline (one cell wide,
// black) and updates the union of the two.
class BandWidget : public FloorWidget {
  public:
    explicit BandWidget(int side) : FloorWidget(side), buffer_(side, side, QImage::Format_RGB32) {
        buffer_.fill(qRgb(255, 192, 128));
        snapshot_ = buffer_.copy();
    }

  protected:
    void paintEvent(QPaintEvent* event) override { PaintImage(event, buffer_); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->buttons() != Qt::LeftButton) return;
        anchor_ = CellOf(event);
        band_ = QRect();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() != Qt::LeftButton) return;
        const int s = width() / 32;
        const QRect cells = QRect(anchor_, CellOf(event)).normalized();
        const QRect band(cells.x() * s, cells.y() * s, cells.width() * s, cells.height() * s);
        const QRect dirty = band_.united(band);
        QPainter painter(&buffer_);
        painter.drawImage(dirty.topLeft(), snapshot_, dirty);
        painter.fillRect(band.x(), band.y(), band.width(), s, Qt::black);
        painter.fillRect(band.x(), band.bottom() + 1 - s, band.width(), s, Qt::black);
        painter.fillRect(band.x(), band.y(), s, band.height(), Qt::black);
        painter.fillRect(band.right() + 1 - s, band.y(), s, band.height(), Qt::black);
        band_ = band;
        update(dirty);
    }

  private:
    QImage buffer_;
    QImage snapshot_;
    QPoint anchor_;
    QRect band_;
};

// The smallest widget that does what a dragged outline needs: 32 by 32
// cells, each shown as a solid block. A left press sets the anchor cell; each
// move updates only the cells that gain or lose the shape's outline (the
// rectangle's or the ellipse's, one cell wide, black, drawn with the core's
// own shapes), each put back from the picture before the press or made black.
class OutlineWidget : public FloorWidget {
  public:
    // ellipse: the ellipse's outline in the band's box, else the rectangle's.
    explicit OutlineWidget(int side, bool ellipse = false)
        : FloorWidget(side), cells_(32, 32), ellipse_(ellipse) {
        cells_.Fill(raster::Rgb(255, 192, 128));
        snapshot_ = cells_;
    }

  protected:
    void paintEvent(QPaintEvent* event) override { PaintCells(event, cells_); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->buttons() != Qt::LeftButton) return;
        anchor_ = CellOf(event);
        band_ = QRect();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() != Qt::LeftButton) return;
        const QRect cells = QRect(anchor_, CellOf(event)).normalized();
        const int s = width() / 32;
        // The shape drawn over the picture from before the press; the cells
        // that differ from what is shown are updated.
        raster::Surface next = snapshot_;
        const raster::Rect box{cells.left(), cells.top(), cells.right() + 1, cells.bottom() + 1};
        const raster::Brush hollow{0xFFFFFF, true};
        if (ellipse_)
            raster::DrawEllipse(next, box, raster::Pen{}, hollow);
        else
            raster::DrawRectangle(next, box, raster::Pen{}, hollow);
        QRegion dirty;
        const QRect both = band_.isNull() ? cells : cells.united(band_);
        for (int y = both.top(); y <= both.bottom(); ++y)
            for (int x = both.left(); x <= both.right(); ++x) {
                if (next.GetPixel(x, y) == cells_.GetPixel(x, y)) continue;
                cells_.SetPixel(x, y, next.GetPixel(x, y));
                dirty += QRect(x * s, y * s, s, s);
            }
        band_ = cells;
        update(dirty);
    }

  private:
    raster::Surface cells_;
    raster::Surface snapshot_;
    bool ellipse_;
    QPoint anchor_;
    QRect band_;
};

// The smallest widget that does what dragging a selection of the whole
// picture needs: a left press grabs the block; each move puts the background
// back where the block was, draws the block at its new place and updates the
// old and the new block.
class BlockWidget : public FloorWidget {
  public:
    explicit BlockWidget(int side) : FloorWidget(side), block_(side, side, QImage::Format_RGB32) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                block_.setPixel(x, y, qRgb(x * 255 / side, y * 255 / side, 90));
        buffer_ = block_.copy();
    }

  protected:
    void paintEvent(QPaintEvent* event) override { PaintImage(event, buffer_); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::LeftButton) grab_ = CellOf(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() != Qt::LeftButton) return;
        const int s = width() / 32;
        const QPoint offset = (CellOf(event) - grab_) * s;
        const QRect old = block_.rect().translated(at_).intersected(rect());
        const QRect now = block_.rect().translated(offset).intersected(rect());
        QPainter painter(&buffer_);
        painter.fillRect(old, Qt::white);
        painter.drawImage(offset, block_);
        at_ = offset;
        update(QRegion(old).united(now));
    }

  private:
    QImage block_;
    QImage buffer_;
    QPoint grab_;
    QPoint at_;
};

// The editor's main window, shown at the top-left, laid out so that its grid
// is side pixels on a side, with the tool chosen (the rectangle draws its
// outline only, the first fill style).
inline std::unique_ptr<ui::MainWindow> EditorWithGridSide(int side,
                                                          ToolKind tool = ToolKind::ToolPencil) {
    auto window = std::make_unique<ui::MainWindow>(ui::SystemPrompter());
    window->move(0, 0);
    window->showNormal();
    // A grid of the client width less the tool column, when the client area is
    // tall enough for it above the colour strip and the status bar.
    const QSize extra = window->size() - window->centralWidget()->size();
    window->resize(side + 64 + extra.width(), side + 69 + extra.height());
    window->drawingTools().Palette()->ChooseToolIndex(static_cast<int>(tool));
    QCoreApplication::processEvents();
    return window;
}

}  // namespace gc::bench
