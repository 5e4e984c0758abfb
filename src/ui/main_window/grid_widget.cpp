#include "ui/main_window/grid_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace gc::ui {

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picIcon"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The back buffer covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (backBuffer_.size() != size()) painter.fillRect(rect(), Qt::white);
    for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), backBuffer_, r);
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (backBuffer_.size() != size()) {
        backBuffer_ = QImage(size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
        backBuffer_.fill(Qt::white);
    }
    emit Resized();
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), event->position());
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->buttons(), event->position());
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), event->position());
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            emit escapePressed();
            return;
        case Qt::Key_Delete:
            emit deletePressed();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

PreviewWidget::PreviewWidget(QWidget* parent)
    : QFrame(parent), picture_(32, 32, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("picSmallIcon"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    picture_.fill(Qt::white);
}

void PreviewWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::white);
    painter.drawImage(contentsRect().topLeft(), picture_);
}

}  // namespace gc::ui
