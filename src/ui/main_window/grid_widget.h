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

    // The screen picture of the grid (RGB32, the widget's size).
    QImage& BackBuffer() { return backBuffer_; }
    const QImage& BackBuffer() const { return backBuffer_; }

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
    QImage backBuffer_;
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
