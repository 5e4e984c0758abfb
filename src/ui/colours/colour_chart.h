// The pop-up colour chart frmPalette: a topmost window with a thin border and no
// title bar over the strip's thumbnail, showing the chart; pressing or dragging with a button
// picks that button's colour, and the pointer leaving it closes it.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/canvas/editor.h"

namespace gc::ui {

class ChartPicture : public QWidget {
    Q_OBJECT
  public:
    ChartPicture(const raster::Surface& chart, QWidget* parent);
    const raster::Surface& Chart() const { return chart_; }

  signals:
    void Pressed(Qt::MouseButton button, QPointF position);
    void Moved(Qt::MouseButtons buttons, QPointF position);
    void Left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    const raster::Surface& chart_;
    QImage image_;
};

class ColourChartPopup : public QWidget {
    Q_OBJECT
  public:
    // thumbnail: the strip's thumbnail, whose bottom-left corner the chart's
    // bottom-left corner covers.
    ColourChartPopup(QWidget* thumbnail, Editor& editor, const raster::Surface& chart);

    ChartPicture* Picture() const { return picture_; }
    // Keeps every pointer movement coming to the chart, inside it or not.
    void Capture();

  signals:
    // A pick changed LeftColour or RightColour.
    void colourPicked();
    // The pop-up has closed (the focus may go back).
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Press(Qt::MouseButton button, QPointF position);
    void Move(Qt::MouseButtons buttons, QPointF position);
    void Pick(bool left, QPointF position);
    void Leave();

    Editor& editor_;
    ChartPicture* picture_;
    bool leaving_ = false;
};

}  // namespace gc::ui
