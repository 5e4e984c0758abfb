#include "ui/main_window/grid_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace gc::ui {

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picIcon"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The back buffer covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// The back buffer's side for a widget side at scale: every device pixel when
// the scale is whole; otherwise 32 cells of the whole number of device pixels
// that fits.
int BufferSide(int side, qreal scale) {
    const double device = side * scale;
    if (scale == std::floor(scale) || device < 32) return static_cast<int>(std::lround(device));
    return static_cast<int>(std::floor(device / 32 + 1e-9)) * 32;
}

}  // namespace

bool GridWidget::FitBuffer() {
    const qreal scale = devicePixelRatioF();
    const QSize wanted(BufferSide(std::max(width(), 0), scale),
                       BufferSide(std::max(height(), 0), scale));
    if (backBuffer_.size() == wanted && backBuffer_.devicePixelRatio() == scale) return false;
    backBuffer_ = QImage(wanted, QImage::Format_RGB32);
    backBuffer_.setDevicePixelRatio(scale);
    backBuffer_.fill(Qt::white);
    return true;
}

QPointF GridWidget::ToGrid(QPointF widgetPos) const {
    if (backBuffer_.width() <= 0 || backBuffer_.height() <= 0) return widgetPos;
    const qreal scale = backBuffer_.devicePixelRatio();
    return {widgetPos.x() * scale * width() / backBuffer_.width(),
            widgetPos.y() * scale * height() / backBuffer_.height()};
}

QPointF GridWidget::ToBuffer(QPointF gridPos) const {
    if (width() <= 0 || height() <= 0) return gridPos;
    return {gridPos.x() * backBuffer_.width() / width(),
            gridPos.y() * backBuffer_.height() / height()};
}

void GridWidget::UpdateBufferArea(const QRect& area) {
    const qreal scale = backBuffer_.devicePixelRatio();
    if (scale == 1.0) {
        update(area);
        return;
    }
    const int left = static_cast<int>(std::floor(area.left() / scale));
    const int top = static_cast<int>(std::floor(area.top() / scale));
    const int right = static_cast<int>(std::ceil((area.left() + area.width()) / scale));
    const int bottom = static_cast<int>(std::ceil((area.top() + area.height()) / scale));
    update(QRect(left, top, right - left, bottom - top));
}

void GridWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale: the buffer is made anew and refilled.
    if (FitBuffer()) emit Resized();
    QPainter painter(this);
    const qreal scale = backBuffer_.devicePixelRatio();
    if (scale == 1.0 && backBuffer_.size() == size()) {
        for (const QRect& r : event->region()) painter.drawImage(r.topLeft(), backBuffer_, r);
        return;
    }
    // Device pixel for device pixel (the painter clips to the region), and
    // the background beyond the last whole cell.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPointF(0, 0), backBuffer_);
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FitBuffer();
    emit Resized();
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button(), ToGrid(event->position()));
}

void GridWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->buttons(), ToGrid(event->position()));
}

void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button(), ToGrid(event->position()));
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

QImage PreviewPicture(const QImage& picture, qreal scale) {
    const int block = std::max(1, static_cast<int>(std::floor(scale + 1e-9)));
    QImage shown =
        picture.scaled(picture.size() * block, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    shown.setDevicePixelRatio(scale);
    return shown;
}

QPointF PreviewOrigin(const QRect& box, qreal scale) {
    // The box's top-left on whole device pixels, then the picture centred in
    // the box's device pixels on whole device pixels too.
    const int block = std::max(1, static_cast<int>(std::floor(scale + 1e-9)));
    const double left = std::round(box.left() * scale);
    const double top = std::round(box.top() * scale);
    const double spareX = std::floor((box.width() * scale - 32.0 * block) / 2);
    const double spareY = std::floor((box.height() * scale - 32.0 * block) / 2);
    return {(left + std::max(0.0, spareX)) / scale, (top + std::max(0.0, spareY)) / scale};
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
    const QRect box = contentsRect();
    painter.fillRect(box, Qt::white);
    const qreal scale = devicePixelRatioF();
    if (scale == 1.0) {
        painter.drawImage(box.topLeft(), picture_);
        return;
    }
    painter.drawImage(PreviewOrigin(box, scale), PreviewPicture(picture_, scale));
}

}  // namespace gc::ui
