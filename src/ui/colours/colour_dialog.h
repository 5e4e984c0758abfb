// The colour dialog wrapper and its sixteen custom colours, which live while
// the program runs and start black.
#pragma once

#include <optional>

#include "core/raster/surface.h"

class QWidget;

namespace gc::ui {

class Prompter;

// Sets the sixteen custom colours of the colour dialog to black (start-up).
void ResetCustomColours();

// Opens prompter's colour dialog owned by owner with no colour preset; the
// chosen colour, or nullopt when the user cancels.
std::optional<raster::Colour> ShowColorDialog(Prompter& prompter, QWidget* owner);

}  // namespace gc::ui
