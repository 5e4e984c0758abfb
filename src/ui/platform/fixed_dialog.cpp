/*
 * Centres a dialog by its current size; with no primary screen it stays put.
 */
#include "ui/platform/fixed_dialog.h"

#include <QGuiApplication>
#include <QScreen>

namespace gc::ui {

void CentreOnScreen(QWidget& dialog) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
}

}  // namespace gc::ui
