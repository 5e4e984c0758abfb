/*
 * Lets the user pick colours from a chart that floats over the strip. ChartPicture draws the chart
 * and passes raw mouse events on as signals; ColourChartPopup turns them into picks written
 * straight to the editor, or into closing. The popup holds the mouse grab from the moment it is
 * shown, so movement outside the chart reaches Move as well. Leave ends the popup for good, and it
 * then deletes itself.
 */
#include "ui/colours/colour_chart.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/colours/colours.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

// The image is converted once for painting, while picks read the surface itself. The surface is
// held by reference and must outlive the widget.
ChartPicture::ChartPicture(const raster::Surface& chart, QWidget* parent)
    : QWidget(parent), chart_(chart), image_(SurfaceToImage(chart)) {
    setObjectName("picPalette");
    // Without tracking, Qt reports movement only while a button is down, and leaving the chart
    // with none pressed would go unnoticed by Move.
    setMouseTracking(true);
}

void ChartPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, image_);
}

void ChartPicture::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->button(), event->position());
}

void ChartPicture::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->buttons(), event->position());
}

void ChartPicture::leaveEvent(QEvent*) { emit Left(); }

ColourChartPopup::ColourChartPopup(QWidget* thumbnail, Editor& editor, const raster::Surface& chart)
    : QWidget(thumbnail ? thumbnail->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                             Qt::WindowStaysOnTopHint |
                                                             Qt::WindowDoesNotAcceptFocus),
      editor_(editor),
      picture_(new ChartPicture(chart, this)) {
    setObjectName("frmPalette");
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kChartWidth, kChartHeight);
    // A thin border inside the window; the chart fills the rest from its own
    // top-left pixel.
    picture_->setGeometry(1, 1, kChartWidth - 2, kChartHeight - 2);
    if (thumbnail) {
        // The chart's bottom-left corner sits on the thumbnail's.
        const QPoint bottomLeft = thumbnail->mapToGlobal(QPoint(0, thumbnail->height()));
        move(bottomLeft.x(), bottomLeft.y() - kChartHeight);
    }
    connect(picture_, &ChartPicture::Pressed, this, &ColourChartPopup::Press);
    connect(picture_, &ChartPicture::Moved, this, &ColourChartPopup::Move);
    connect(picture_, &ChartPicture::Left, this, &ColourChartPopup::Leave);
}

void ColourChartPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::black);
    // The pen draws one pixel beyond the rectangle's size at the right and bottom, hence the minus
    // one.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

void ColourChartPopup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
    // Capture does nothing while the picture is hidden, so the first grab waits for the show
    // event.
    Capture();
}

void ColourChartPopup::Capture() {
    if (picture_->isVisible() && !leaving_) picture_->grabMouse();
}

void ColourChartPopup::Pick(bool left, QPointF position) {
    std::optional<raster::Colour> colour =
        ChartPixelAt(picture_->Chart(), position.x(), position.y());
    // A position without a chart pixel changes no colour and sends no signal.
    if (!colour) return;
    (left ? editor_.LeftColour : editor_.RightColour) = *colour;
    emit colourPicked();
}

void ColourChartPopup::Press(Qt::MouseButton button, QPointF position) {
    if (button == Qt::LeftButton) Pick(true, position);
    if (button == Qt::RightButton) Pick(false, position);
    Capture();
}

void ColourChartPopup::Move(Qt::MouseButtons buttons, QPointF position) {
    const bool left = buttons & Qt::LeftButton;
    const bool right = buttons & Qt::RightButton;
    const bool other = buttons & ~(Qt::LeftButton | Qt::RightButton);
    switch (ChartMoveAction(position.x(), position.y(), left, right, other)) {
        case ChartMove::Close:
            Leave();
            return;
        case ChartMove::PickLeft:
            Pick(true, position);
            break;
        case ChartMove::PickRight:
            Pick(false, position);
            break;
        case ChartMove::Nothing:
            break;
    }
    Capture();
}

void ColourChartPopup::Leave() {
    // Releasing the grab and hiding can bring another leave event, which would lead back here. The
    // flag stops that second pass, so closed is emitted once, and it keeps Capture from grabbing
    // again.
    if (leaving_) return;
    leaving_ = true;
    picture_->releaseMouse();
    hide();
    // Listeners run while the object still exists but is hidden and without the grab; close comes
    // last because it starts the deletion.
    emit closed();
    close();
}

}  // namespace gc::ui
