// The colour dialog wrapper. Its sixteen custom colours belong to the
// prompter that shows it.
#pragma once

#include <optional>

#include "core/raster/surface.h"

class QWidget;

namespace gc::ui {

class Prompter;

// Opens prompter's colour dialog owned by owner with no colour preset; the
// chosen colour, or nullopt when the user cancels.
std::optional<raster::Colour> ShowColorDialog(Prompter& prompter, QWidget* owner);

}  // namespace gc::ui
