// The zoomed grid picIcon and the actual-size preview picSmallIcon. Both show a
// back buffer that MainWindow::RePaint fills; painting only blits it.
#pragma once

#include <QFrame>
#include <QImage>
#include <QWidget>

namespace gc::ui {

class GridWidget : public QWidget {
    Q_OBJECT
  public:
    explicit GridWidget(QWidget* parent = nullptr);

    // The screen picture of the grid (RGB32) in device pixels: the widget's
    // size times the screen's scale, and where the scale is not whole, a whole
    // number of device pixels to each of the 32 cells (so a little less).
    QImage& BackBuffer() { return backBuffer_; }
    const QImage& BackBuffer() const { return backBuffer_; }

    // A position in grid pixels (what the pointer signals carry: the grid's
    // width is 32 cells) as a position in the back buffer.
    QPointF ToBuffer(QPointF gridPos) const;
    // Repaints the widget where the back buffer's area (its pixels) changed.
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

    // The widget was resized; the buffer now has the new size and must be refilled.
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Makes the back buffer fit the widget's size and scale; true when it was
    // made anew (and must be refilled).
    bool FitBuffer();
    // A pointer position (widget pixels) in grid pixels.
    QPointF ToGrid(QPointF widgetPos) const;

    QImage backBuffer_;
};

// The actual-size preview on a screen of scale device pixels per pixel: each
// picture pixel a block of the whole part of the scale in device pixels, and
// where the picture goes in box (widget pixels) for it to sit centred on whole
// device pixels. At a scale of 1.5 the 32 by 32 picture is 32 device pixels.
QImage PreviewPicture(const QImage& picture, qreal scale);
QPointF PreviewOrigin(const QRect& box, qreal scale);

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
