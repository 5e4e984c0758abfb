/*
 * Draws a small picture in whole device-pixel blocks, so that its pixels stay equally large on
 * screens with a fractional scale, and maps a pointer position back to a picture pixel. Both
 * directions take block size and origin from the same two helpers; working either out separately
 * would make clicks miss the cells shown.
 */
#include "ui/platform/pixel_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace gc::ui {

namespace {

// Rounds down to a whole block: 1.5 gives 1 and 2.75 gives 2. The small addition keeps a scale a
// hair under 2 from falling to 1, and a scale below 1 still gives 1.
int Block(qreal scale) { return std::max(1, static_cast<int>(std::floor(scale + 1e-9))); }

// The picture's top-left in device pixels.
QPoint DeviceOrigin(const QRect& box, QSize pictureSize, qreal scale) {
    if (scale == 1.0) return box.topLeft();
    const int block = Block(scale);
    // Half of the room left over, in device pixels: a box side of 32 at scale 1.5 has 48, a
    // 32-pixel picture fills 32, so 8 are left before it. A picture larger than its box gets 0 and
    // starts at the box's edge.
    const auto spare = [&](int side, int pixels) {
        return std::max(0, static_cast<int>(std::floor((side * scale - pixels * block) / 2)));
    };
    return {
        static_cast<int>(std::lround(box.left() * scale)) + spare(box.width(), pictureSize.width()),
        static_cast<int>(std::lround(box.top() * scale)) +
            spare(box.height(), pictureSize.height())};
}

}  // namespace

void DrawPixelPicture(QPainter& painter, const QRect& box, const QImage& picture, qreal scale) {
    if (picture.isNull()) return;
    if (scale == 1.0) {
        painter.drawImage(box.topLeft(), picture);
        return;
    }
    const int block = Block(scale);
    QImage shown = block == 1 ? picture
                              : picture.scaled(picture.size() * block, Qt::IgnoreAspectRatio,
                                               Qt::FastTransformation);
    // With this ratio the painter puts one image pixel on one device pixel. It still places the
    // image in logical units, hence the division of the origin by scale.
    shown.setDevicePixelRatio(scale);
    const QPoint origin = DeviceOrigin(box, picture.size(), scale);
    painter.drawImage(QPointF(origin) / scale, shown);
}

QPoint PixelPictureCell(const QRect& box, QSize pictureSize, qreal scale, QPointF widgetPos) {
    if (scale == 1.0) return widgetPos.toPoint() - box.topLeft();
    const int block = Block(scale);
    const QPointF device = widgetPos * scale - QPointF(DeviceOrigin(box, pictureSize, scale));
    // Flooring gives -1 just left of or above the picture, where truncation would give cell 0. The
    // result is not limited to the picture, so the caller has to check its range.
    return {static_cast<int>(std::floor(device.x() / block)),
            static_cast<int>(std::floor(device.y() / block))};
}

}  // namespace gc::ui
