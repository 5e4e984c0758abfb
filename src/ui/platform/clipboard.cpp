/*
 * Carries one picture between the program's surfaces and the desktop's clipboard, keeping no state
 * between calls. Going out, the surface becomes one QImage that is offered as it is and in two
 * encoded forms. Coming in, Qt's own image is tried first, then PNG, then BMP, and the first that
 * decodes is cut to size and reduced to opaque colours and the key by FromImage.
 */
#include "ui/platform/clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>

#include "core/canvas/canvas.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The top-left 32 by 32 part of image, alpha below 128 made the key.
raster::Surface FromImage(const QImage& image) {
    // A smaller picture keeps its own size: 20 by 50 comes in as 20 by 32.
    const int w = std::min(image.width(), kCanvasSide);
    const int h = std::min(image.height(), kCanvasSide);
    // This format stores each pixel as one QRgb with the colour not multiplied by alpha; the cast
    // of the scan line below relies on it.
    const QImage part = image.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32);
    raster::Surface picture(w, h);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(part.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = row[x];
            picture.SetPixel(
                x, y, qAlpha(c) < 128 ? TransparentKey : raster::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return picture;
}

}  // namespace

void Clipboard::PutPicture(const raster::Surface& picture) {
    const QImage image = SurfaceToImage(picture);
    // setMimeData hands this object over to the clipboard, so it must not be deleted here.
    auto* data = new QMimeData;
    // The image itself for this program and Qt's own conversions, and the two
    // forms other programs ask for most, encoded here so they are always offered.
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), Encoded(image, "PNG"));
    data->setData(QStringLiteral("image/bmp"), Encoded(image, "BMP"));
    QGuiApplication::clipboard()->setMimeData(data);
}

Clipboard::Taken Clipboard::TakePicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    QImage image;
    // Tells an empty clipboard from a damaged picture: it becomes true once a picture format is
    // seen, even if decoding that one then fails, and the result is Unreadable instead of Nothing.
    bool offered = false;
    if (data->hasImage()) {
        offered = true;
        image = qvariant_cast<QImage>(data->imageData());
    }
    for (const char* format : {"image/png", "image/bmp"}) {
        if (!image.isNull()) break;
        if (!data->hasFormat(QLatin1String(format))) continue;
        offered = true;
        image = QImage::fromData(data->data(QLatin1String(format)));
    }
    if (!offered) return {};
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {Found::Unreadable, {}};
    return {Found::Picture, FromImage(image)};
}

}  // namespace gc::ui
