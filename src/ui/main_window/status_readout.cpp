// The status bar's colour readout: the colour the grid shows under the pointer.
#include <QLabel>
#include <cmath>

#include "core/canvas/canvas.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"

namespace gc::ui {

void MainWindow::ShowColourUnder(QPointF at) {
    const QPointF inBuffer = grid_->ToBuffer(at);
    // Rounding goes to the nearest pixel, halves away from zero: -0.4 becomes 0 and still counts
    // as inside, -0.5 becomes -1 and does not.
    const QPoint pos(static_cast<int>(std::lround(inBuffer.x())),
                     static_cast<int>(std::lround(inBuffer.y())));
    // Outside the shown picture the label keeps its last text; emptying it is left to
    // ClearReadout.
    if (!QRect(QPoint(0, 0), grid_->DeviceSize()).contains(pos)) return;
    const QRgb pixel = grid_->ShownPixel(pos);
    const RgbParts parts = SplitRGB(raster::Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
    lblStatus_->setText(
        QStringLiteral("RGB: %1 %2 %3").arg(parts.red).arg(parts.green).arg(parts.blue));
}

void MainWindow::ClearReadout() {
    // A label that is already empty is left alone, so repeated calls cost no repaint.
    if (!lblStatus_->text().isEmpty()) lblStatus_->clear();
}

}  // namespace gc::ui
