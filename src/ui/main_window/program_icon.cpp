#include "ui/main_window/program_icon.h"

namespace gc::ui {

QIcon ProgramIcon() {
    QIcon icon;
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/glyphcrafter/hicolor/%1x%1/apps/glyphcrafter.png").arg(side),
                     QSize(side, side));
    }
    return icon;
}

}  // namespace gc::ui
