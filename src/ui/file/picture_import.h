// Reading a picture for import and squeezing a rectangle of it to the Canvas.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

#include "core/canvas/canvas.h"

namespace gc::ui {

struct ImportPicture {
    QImage image;   // Format_RGB32, transparent pixels composited onto white
    QString error;  // when image is null: the message to show
};

// Reads path by its content: BMP, GIF, JPEG or PNG, whatever its name; EXIF
// orientation applied. Only a regular file is opened, and a picture larger
// than QImageReader's allocation limit is refused before it is decoded.
ImportPicture ReadImportPicture(const QString& path);

// rect (picture pixels, right and bottom excluded) of an image read above,
// brought to 32 by 32 by area averaging; normalised and clamped to the
// picture, nothing when that leaves it empty.
std::optional<Canvas> SqueezeImage(const QImage& image, raster::Rect rect);

}  // namespace gc::ui
