#include "ui/colours/colour_dialog.h"

#include <QColorDialog>

#include "ui/platform/prompter.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

void ResetCustomColours() {
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
}

std::optional<raster::Colour> ShowColorDialog(Prompter& prompter, QWidget* owner) {
    QColor chosen = prompter.ShowColorDialog(owner);
    if (!chosen.isValid()) return std::nullopt;
    return QColorToColour(chosen);
}

}  // namespace gc::ui
