// The floor a grid move is measured against: a widget that fills the cell
// under the pointer in its back buffer and updates that rectangle, nothing more.
#pragma once

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

class MinimalGrid : public QWidget {
  public:
    // boxCells: the side, in cells, of the box each move fills and updates.
    explicit MinimalGrid(int side, int boxCells = 1, QWidget* parent = nullptr)
        : QWidget(parent), buffer_(side, side, QImage::Format_RGB32), boxCells_(boxCells) {
        buffer_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(side, side);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() == Qt::NoButton) return;
        const int cell = width() / 32;
        const QPoint at = event->position().toPoint();
        const QRect box((at.x() / cell) * cell, (at.y() / cell) * cell, cell * boxCells_,
                        cell * boxCells_);
        QPainter(&buffer_).fillRect(box, QColor(++shade_ % 256, 0, 0));
        update(box);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), buffer_, r);
    }

  private:
    QImage buffer_;
    int boxCells_;
    int shade_ = 0;
};
