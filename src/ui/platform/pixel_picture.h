// Small pixel pictures (the previews) on screens of any scale: each picture
// pixel a block of the whole part of the scale in device pixels, the picture
// centred in its box on whole device pixels. At scale 1 the picture sits at
// the box's top-left, pixel for pixel; at 1.5 a 32 by 32 picture is 32 device
// pixels, at 2 it is 64.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace gc::ui {

// Draws picture in box (widget pixels) for a screen of scale device pixels
// per widget pixel.
void DrawPixelPicture(QPainter& painter, const QRect& box, const QImage& picture, qreal scale);

// The picture pixel under widgetPos, for the same placement; outside the
// picture when the position is.
QPoint PixelPictureCell(const QRect& box, QSize pictureSize, qreal scale, QPointF widgetPos);

}  // namespace gc::ui
