// The floor for start-up timing: the smallest Qt Widgets window, shown
// maximized like the editor, with the same first-frame probe.
#include <QApplication>
#include <QWidget>

#include "main_window/first_frame_probe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.showMaximized();
    gc::ui::ExitAfterFirstFrameIfAsked(window);
    return app.exec();
}
