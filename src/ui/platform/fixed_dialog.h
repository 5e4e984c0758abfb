// The frame every dialog of the program has: fixed size, a title bar with the
// window menu and a close box, no minimise or maximise box.
#pragma once

#include <QWidget>

namespace gc::ui {

inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Moves the dialog so that it stands in the middle of the primary screen's
// available area, wherever its owner is. Call it once the size is set.
void CentreOnScreen(QWidget& dialog);

}  // namespace gc::ui
