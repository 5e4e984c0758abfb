// What the pointer tools need from the window that shows the grid. The main
// window implements it; tests record the calls.
#pragma once

#include <string>

#include "core/raster/surface.h"

namespace gc {

// Mouse buttons as a bit set: a press or release names one, a move names all
// that are held.
enum PointerButton : unsigned {
    kButtonNone = 0,
    kButtonLeft = 1,
    kButtonRight = 2,
    kButtonMiddle = 4,
    kButtonOther = 8,  // any further button
};

class ToolHost {
  public:
    virtual ~ToolHost() = default;

    // Shows the text stamp dialog modally with its offset and colour set;
    // returns when the dialog has closed.
    virtual void OpenTextDialog(int offX, int offY, raster::Colour newForeColor) = 0;
    // A message box with only an OK button, titled "Glyphcrafter", showing text.
    virtual void ShowPickerMessage(const std::string& text) = 0;
    // Starts or stops the 100 ms spray timer, whose ticks call SprayTick.
    // Enabling a running timer leaves it running as it was.
    virtual void SetSprayTimer(bool enabled) = 0;
    // LeftColour or RightColour changed: the swatches show the new colours.
    virtual void ColoursChanged() = 0;
    // Mouse icon of the grid: one of the eight grid cursors (GridCursor).
    virtual void SetGridCursor(int cursorIndex) = 0;
    // The status readout for a move with no single button held, at the pointer
    // position in grid pixels.
    virtual void ShowStatusReadout(double x, double y) = 0;
};

}  // namespace gc
