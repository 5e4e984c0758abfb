// The pictures of the tool column: the twelve tool buttons, the option panels
// and the eight grid cursors, all drawn in code.
#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "core/tools/tool_options.h"

namespace gc::ui {

// Side of a tool button's picture.
constexpr int kToolPictureSide = 19;

// The picture of tool button index (0 to 11), drawn with dpr device pixels
// to each of its pixels.
QPixmap ToolButtonPicture(int tool, qreal dpr = 1.0);
// The same as an icon that draws the picture for the scale of the screen it
// is shown on.
QIcon ToolButtonIcon(int tool);

// The two-colour picture of an option panel, kOptionPanelWidth by
// kOptionPanelHeight: ink on background.
QImage OptionPanelPicture(OptionPanel panel, QColor background, QColor ink);

// The 32 by 32 picture of grid cursor index (0 to 7), with its hotspot.
QImage GridCursorPicture(int cursorIndex);
QCursor GridCursorShape(int cursorIndex);

}  // namespace gc::ui
