// A ToolHost that records what the pointer tools ask of the window, and small
// picture helpers for the tool tests.
#pragma once

#include <string>
#include <vector>

#include "ascii_picture.h"
#include "core/raster/ops.h"
#include "core/tools/tool_host.h"

namespace gc::test {

struct TextDialogCall {
    int offX = 0;
    int offY = 0;
    raster::Colour colour = 0;
};

class RecordingHost : public ToolHost {
  public:
    void OpenTextDialog(int offX, int offY, raster::Colour newForeColor) override {
        textDialogs.push_back({offX, offY, newForeColor});
    }
    void ShowPickerMessage(const std::string& text) override { messages.push_back(text); }
    void SetSprayTimer(bool enabled) override {
        sprayTimer = enabled;
        ++timerCalls;
    }
    void ColoursChanged() override { ++colourChanges; }
    void SetGridCursor(int cursorIndex) override { cursors.push_back(cursorIndex); }
    void ShowStatusReadout(double, double) override { ++readouts; }

    std::vector<TextDialogCall> textDialogs;
    std::vector<std::string> messages;
    bool sprayTimer = false;
    int timerCalls = 0;
    int colourChanges = 0;
    std::vector<int> cursors;
    int readouts = 0;
};

// The part (left, top, width, height) of a surface as its own surface.
inline raster::Surface Crop(const raster::Surface& s, int left, int top, int width, int height) {
    raster::Surface part(width, height);
    raster::BitBlt(part, 0, 0, width, height, s, left, top);
    return part;
}

inline int CountColour(const raster::Surface& s, raster::Colour colour) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) n += s.GetPixel(x, y) == colour;
    return n;
}

}  // namespace gc::test
