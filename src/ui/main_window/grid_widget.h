// The zoomed grid picIcon and the actual-size preview picSmallIcon. The grid
// holds no picture of its own size: each paint fills the device pixels asked
// for straight from the 32 by 32 picture, a solid block for each run of cells
// of one colour, or, where the selection outline crosses them, has its
// GridSource render them a band of rows at a time. The preview shows a 32 by
// 32 buffer that MainWindow fills.
#pragma once

#include <QFrame>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <utility>
#include <vector>

#include "core/canvas/grid_render.h"

namespace gc::ui {

// What the grid shows, rendered on demand.
class GridSource {
  public:
    // Fills band with the device pixels area of a grid of width by height
    // device pixels (band's 0,0 is the area's top-left).
    virtual void RenderGridBand(const ScreenBuffer& band, raster::Rect area, int width,
                                int height) const = 0;
    // The same pixels as solid blocks (see ScreenBlocks), when the area shows
    // only the picture's cells; false, with blocks left empty, where something
    // else is drawn over them there (the selection outline).
    virtual bool GridBlocks(raster::Rect area, int width, int height,
                            std::vector<ScreenBlock>& blocks) const = 0;

  protected:
    ~GridSource() = default;
};

class GridWidget : public QWidget {
    Q_OBJECT
  public:
    explicit GridWidget(QWidget* parent = nullptr);

    void SetSource(const GridSource* source) { source_ = source; }

    // The grid's extent in device pixels: the widget's size times the screen's
    // scale, and where the scale is not whole, a whole number of device pixels
    // to each of the 32 cells (so a little less).
    QSize DeviceSize() const { return deviceSize_; }
    // The whole grid as it shows now (RGB32, DeviceSize), rendered anew.
    QImage Shown() const;
    // The colour the grid shows at a device pixel inside DeviceSize, rendered
    // for that pixel alone (a pixel under the selection outline reads inverted).
    QRgb ShownPixel(QPoint device) const;
    // The device pixels asked to be repainted since the last call.
    QRegion TakeRepaintedArea() { return std::exchange(repainted_, QRegion()); }

    // A position in grid pixels (what the pointer signals carry: the grid's
    // width is 32 cells) as a position in device pixels.
    QPointF ToBuffer(QPointF gridPos) const;
    // Repaints the widget where the grid's area (device pixels) changed.
    void UpdateBufferArea(const QRect& area);

  signals:
    // The pointer on the grid: button is the button that changed, buttons the
    // buttons held after the event, pos the pointer in grid pixels
    // (fractional where the screen is scaled).
    void pressed(Qt::MouseButton button, QPointF pos);
    void moved(Qt::MouseButtons buttons, QPointF pos);
    void released(Qt::MouseButton button, QPointF pos);
    // The Escape and Delete keys while the grid has the focus.
    void escapePressed();
    void deletePressed();

    // The widget was resized or moved to a screen of another scale.
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Makes the device extent fit the widget's size and scale; true when it changed.
    bool FitBuffer();
    // A pointer position (widget pixels) in grid pixels.
    QPointF ToGrid(QPointF widgetPos) const;
    // Renders area (device pixels, inside the extent) into image, band by band.
    void RenderArea(QImage& image, const QRect& area) const;

    const GridSource* source_ = nullptr;
    // The blocks of the area being painted, kept to spare an allocation a paint.
    std::vector<ScreenBlock> blocks_;
    QSize deviceSize_;
    qreal scale_ = 1.0;
    QRegion repainted_;
};

// 36 by 36 with a sunken border around its 32 by 32 picture.
class PreviewWidget : public QFrame {
    Q_OBJECT
  public:
    explicit PreviewWidget(QWidget* parent = nullptr);
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};

}  // namespace gc::ui
