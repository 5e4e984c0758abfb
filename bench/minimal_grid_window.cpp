// The minimal dirty-rectangle window that bench/drag_latency.sh measures the
// editor's grid against: MinimalGrid of the side given as the argument.
#include <QApplication>

#include "minimal_grid.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int side = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 512;
    MinimalGrid grid(side > 0 ? side : 512);
    grid.setWindowTitle(QStringLiteral("minimal grid"));
    grid.show();
    return app.exec();
}
