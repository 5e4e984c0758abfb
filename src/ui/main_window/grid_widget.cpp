#include "ui/main_window/grid_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/platform/pixel_picture.h"

namespace gc::ui {

GridWidget::GridWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picIcon"));
    // Without tracking, moves would arrive only while a button is held, and the colour readout
    // would miss plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel is painted, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// The grid's side in device pixels for a widget side at scale: every device pixel when
// the scale is whole; otherwise 32 cells of the whole number of device pixels
// that fits.
int DeviceSide(int side, qreal scale) {
    const double device = side * scale;
    if (scale == std::floor(scale) || device < 32) return static_cast<int>(std::lround(device));
    return static_cast<int>(std::floor(device / 32 + 1e-9)) * 32;
}

}  // namespace

bool GridWidget::FitBuffer() {
    const qreal scale = devicePixelRatioF();
    const QSize wanted(DeviceSide(std::max(width(), 0), scale),
                       DeviceSide(std::max(height(), 0), scale));
    if (deviceSize_ == wanted && scale_ == scale) return false;
    deviceSize_ = wanted;
    scale_ = scale;
    return true;
}

QPointF GridWidget::ToGrid(QPointF widgetPos) const {
    if (deviceSize_.width() <= 0 || deviceSize_.height() <= 0) return widgetPos;
    return {widgetPos.x() * scale_ * width() / deviceSize_.width(),
            widgetPos.y() * scale_ * height() / deviceSize_.height()};
}

QPointF GridWidget::ToBuffer(QPointF gridPos) const {
    if (width() <= 0 || height() <= 0) return gridPos;
    return {gridPos.x() * deviceSize_.width() / width(),
            gridPos.y() * deviceSize_.height() / height()};
}

void GridWidget::UpdateBufferArea(const QRect& area) {
    repainted_ += area;
    if (scale_ == 1.0) {
        update(area);
        return;
    }
    const int left = static_cast<int>(std::floor(area.left() / scale_));
    const int top = static_cast<int>(std::floor(area.top() / scale_));
    const int right = static_cast<int>(std::ceil((area.left() + area.width()) / scale_));
    const int bottom = static_cast<int>(std::ceil((area.top() + area.height()) / scale_));
    update(QRect(left, top, right - left, bottom - top));
}

void GridWidget::RenderArea(QImage& image, const QRect& area) const {
    if (source_ == nullptr) {
        image.fill(Qt::white);
        return;
    }
    const ScreenBuffer band{reinterpret_cast<ScreenPixel*>(image.bits()), area.width(),
                            area.height(), image.bytesPerLine() / 4};
    source_->RenderGridBand(
        band, raster::Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1},
        deviceSize_.width(), deviceSize_.height());
}

QImage GridWidget::Shown() const {
    QImage shown(deviceSize_, QImage::Format_RGB32);
    if (!shown.isNull()) RenderArea(shown, shown.rect());
    return shown;
}

QRgb GridWidget::ShownPixel(QPoint device) const {
    QImage pixel(1, 1, QImage::Format_RGB32);
    RenderArea(pixel, QRect(device, QSize(1, 1)));
    return pixel.pixel(0, 0);
}

void GridWidget::paintEvent(QPaintEvent* event) {
    // Moved to a screen of another scale: the whole grid is asked for again.
    if (FitBuffer()) emit Resized();
    QPainter painter(this);
    const QRect extent(QPoint(0, 0), deviceSize_);
    // Rows a band holds: a few hundred kilobytes however wide the grid is.
    constexpr int kBandBytes = 1 << 18;
    const bool wholeScale = scale_ == std::floor(scale_);
    for (const QRect& r : event->region()) {
        // The widget pixels in device pixels, outward to whole ones.
        const QRect device(QPoint(static_cast<int>(std::floor(r.left() * scale_)),
                                  static_cast<int>(std::floor(r.top() * scale_))),
                           QPoint(static_cast<int>(std::ceil((r.right() + 1) * scale_)) - 1,
                                  static_cast<int>(std::ceil((r.bottom() + 1) * scale_)) - 1));
        const QRect area = device.intersected(extent);
        // Beyond the last whole cell, where the scale is not whole.
        if (area != device) painter.fillRect(r, Qt::white);
        if (area.isEmpty()) continue;
        // Solid fills write each pixel once; where the scale is whole every
        // block's edges fall on whole widget pixels.
        if (wholeScale && source_ != nullptr &&
            source_->GridBlocks(
                raster::Rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                deviceSize_.width(), deviceSize_.height(), blocks_)) {
            for (const ScreenBlock& block : blocks_) {
                const raster::Rect& b = block.area;
                const QColor colour = QColor::fromRgb(block.pixel);
                if (scale_ == 1.0)
                    painter.fillRect(QRect(b.left, b.top, b.Width(), b.Height()), colour);
                else
                    painter.fillRect(QRectF(b.left / scale_, b.top / scale_, b.Width() / scale_,
                                            b.Height() / scale_),
                                     colour);
            }
            continue;
        }
        const int rows = std::clamp(kBandBytes / (4 * area.width()), 1, area.height());
        QImage band(area.width(), rows, QImage::Format_RGB32);
        band.setDevicePixelRatio(scale_);
        for (int top = area.top(); top <= area.bottom(); top += rows) {
            const QRect part(area.left(), top, area.width(),
                             std::min(rows, area.bottom() + 1 - top));
            RenderArea(band, part);
            painter.drawImage(QPointF(part.left() / scale_, part.top() / scale_), band,
                              QRectF(0, 0, part.width(), part.height()));
        }
    }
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
            // Other keys go to the base class, which lets them travel on to the parent.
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
    // A drag repaints a few of the picture's pixels at a time: the sunken
    // border only when the repaint reaches it.
    if (!contentsRect().contains(event->rect())) QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(contentsRect(), Qt::white);
    DrawPixelPicture(painter, contentsRect(), picture_, devicePixelRatioF());
}

}  // namespace gc::ui
