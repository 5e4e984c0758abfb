// The plain areas of the main window: the client area (the grey workspace with
// its two separator lines), the docked strips picLeft, picColors and picStatus,
// and the size grip imgMaximize.
#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <functional>

class QPainter;

namespace gc::ui {

// The window's client area. Its own pointer moves (outside every child) and its
// resizes are reported to the window.
class Workspace : public QWidget {
    Q_OBJECT
  public:
    explicit Workspace(QWidget* parent = nullptr);
    // x where the two black lines at the top begin (the width of picLeft).
    void SetLineStart(int x);

  signals:
    void Resized();
    void PointerMovedOverBackground();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    int lineStart_ = 0;
};

// A docked strip. Pointer events stop here, so moving over a strip never counts
// as moving over the workspace. paintHook draws the strip's own decorations;
// extraPaint is for the parts that add to it (the colour strip's highlights).
class PaintedStrip : public QWidget {
    Q_OBJECT
  public:
    explicit PaintedStrip(const QString& objectName, QWidget* parent = nullptr);
    std::function<void(QPainter& painter, QWidget& strip)> paintHook;
    std::function<void(QPainter& painter, QWidget& strip)> extraPaint;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The 12 by 12 size grip: a left drag resizes the window from its bottom-right
// corner.
class SizeGrip : public QWidget {
    Q_OBJECT
  public:
    explicit SizeGrip(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void BeginResize(QPoint globalPos);
    bool dragging_ = false;  // resizing by the drag itself
    QPoint dragStart_;
    QSize startSize_;
};

}  // namespace gc::ui
