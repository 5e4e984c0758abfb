// Rotation of the whole 32 by 32 canvas: exact quarter and half turns, and a
// turn by any angle that maps each source pixel forward onto the grid.
#pragma once

#include <optional>
#include <string_view>

#include "core/canvas/canvas.h"

namespace gc {

// A clockwise turn by 90, 180 or 270 degrees; any other angle does nothing
// and returns false.
bool RotateFixed(Canvas& canvas, int angle);

// The angle a typed Custom answer gives, in degrees; nothing (the command is
// refused) for 0, for text without a number and for a number too large to be
// finite.
std::optional<double> CustomAngle(std::string_view answer);

// Turns the canvas clockwise by angle degrees about pixel (16, 16). Every
// source pixel, visited row by row from the top, is written at its rounded
// target and again just right of it (closing the gaps); pixels no source
// reaches take the background colour. Does nothing for an angle that is not
// finite. The cost is the same for every angle.
void RotateByAngle(Canvas& canvas, double angle, Colour background);

}  // namespace gc
