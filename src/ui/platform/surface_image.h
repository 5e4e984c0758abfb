// Conversions between the core's 24-bit surfaces and colours and Qt's images
// and colours.
#pragma once

#include <QColor>
#include <QImage>

#include "core/raster/surface.h"

namespace gc::ui {

// The surface as an RGB32 image of the same size (a null image for a null surface).
QImage SurfaceToImage(const raster::Surface& surface);

// 0x00BBGGRR to QColor and back (alpha ignored).
QColor ColourToQColor(raster::Colour colour);
raster::Colour QColorToColour(const QColor& colour);

}  // namespace gc::ui
