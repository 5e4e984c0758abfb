/*
 * Turns the prompter's answer into a raster colour; an invalid QColor, meaning no choice, becomes
 * nullopt.
 */
#include "ui/colours/colour_dialog.h"

#include "ui/platform/prompter.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

std::optional<raster::Colour> ShowColorDialog(Prompter& prompter, QWidget* owner) {
    QColor chosen = prompter.ShowColorDialog(owner);
    if (!chosen.isValid()) return std::nullopt;
    return QColorToColour(chosen);
}

}  // namespace gc::ui
