/*
 * Paints the plain areas around the editor and turns the pointer and size events they get into
 * signals or a window resize. The workspace draws its grey and its black line itself, while a
 * strip leaves its drawing to two hooks set from outside. Child widgets inherit their parent's
 * palette, which is why the strip sets the window colour back after the workspace has changed its
 * own. The size grip first offers each drag to the window system and follows the pointer itself
 * only when that is refused.
 */
#include "ui/main_window/strips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace gc::ui {

Workspace::Workspace(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMainClient"));
    // Without tracking, Qt sends moves only while a button is down, and PointerMovedOverBackground
    // would not fire for a plain hover.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The application-workspace grey, as Qt's own workspace areas use it.
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
}

void Workspace::SetLineStart(int x) {
    if (x == lineStart_) return;
    lineStart_ = x;
    // Only the two pixel rows of the line are repainted, over the full width because the start may
    // have moved either way.
    update(0, 0, width(), 2);
}

void Workspace::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(lineStart_, 0, width() - lineStart_, 2), Qt::black);
}

void Workspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit Resized();
}

void Workspace::mouseMoveEvent(QMouseEvent*) { emit PointerMovedOverBackground(); }

PaintedStrip::PaintedStrip(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setAutoFillBackground(true);
    // The strips keep the ordinary window colour, not the workspace grey around them.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(pal);
    setAttribute(Qt::WA_NoMousePropagation);
}

void PaintedStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Either hook may be empty. extraPaint runs second, so what it draws lies on top.
    if (paintHook) paintHook(painter, *this);
    if (extraPaint) extraPaint(painter, *this);
}

SizeGrip::SizeGrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgMaximize"));
    setFixedSize(12, 12);
    setCursor(Qt::SizeFDiagCursor);
}

void SizeGrip::paintEvent(QPaintEvent*) {
    // Three diagonal rows of raised dots, the usual grip picture.
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    // Row 0 is the single dot at (9, 9) in the corner; row 2 runs from (1, 9) through (5, 5) to
    // (9, 1). The largest coordinate is 9 and a dot is 2 wide, so all stay inside the 12 by 12
    // widget.
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i <= row; ++i) {
            const int x = 9 - 4 * (row - i);
            const int y = 9 - 4 * i;
            painter.fillRect(x, y, 2, 2, dark);
            painter.fillRect(x, y, 1, 1, light);
        }
    }
}

void SizeGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) BeginResize(event->globalPosition().toPoint());
}

void SizeGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // Stays false when the window system took over the drag, so moves that still arrive here do
    // not resize the window a second time.
    if (!dragging_) return;
    QWidget* w = window();
    // Measured from the press, not from the last move, so the window returns to its first size
    // when the pointer does. Global coordinates are needed because the grip itself moves as the
    // window grows.
    const QPoint delta = event->globalPosition().toPoint() - dragStart_;
    w->resize(startSize_.width() + delta.x(), startSize_.height() + delta.y());
}

void SizeGrip::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

void SizeGrip::BeginResize(QPoint globalPos) {
    QWidget* w = window();
    if (QWindow* handle = w->windowHandle();
        handle != nullptr && handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) {
        return;  // the window system resizes while the button stays down
    }
    dragging_ = true;
    dragStart_ = globalPos;
    startSize_ = w->size();
}

}  // namespace gc::ui
