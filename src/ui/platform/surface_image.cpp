/*
 * Copies the core's pixels into a Qt image row by row and translates single colours through their
 * red, green and blue parts.
 */
#include "ui/platform/surface_image.h"

namespace gc::ui {

QImage SurfaceToImage(const raster::Surface& surface) {
    if (surface.IsNull()) return {};
    QImage image(surface.Width(), surface.Height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* src = surface.Row(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Surface pixels lie as blue, green, red bytes, so src is read backwards into QRgb.
        for (int x = 0; x < surface.Width(); ++x, src += 3) dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

QColor ColourToQColor(raster::Colour colour) {
    return QColor(raster::RedOf(colour), raster::GreenOf(colour), raster::BlueOf(colour));
}

raster::Colour QColorToColour(const QColor& colour) {
    return raster::Rgb(colour.red(), colour.green(), colour.blue());
}

}  // namespace gc::ui
