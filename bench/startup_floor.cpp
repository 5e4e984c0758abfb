// The floor for start-up timing: the smallest Qt Widgets window, shown
// maximized like the editor, with the same first-frame probe.
#include <QApplication>
#include <QWidget>

#include "diagnostics/first_frame_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.showMaximized();
    gc::diagnostics::ExitAfterFirstFrameIfAsked(window);
    return app.exec();
}
