// The editor program: the whole command line after the program name is the
// one file to open. Qt sees only the program name, so a file called
// "-platform" is still a file; QT_QPA_PLATFORM chooses the platform.
#include <QApplication>
#include <QIcon>

#include "main_window/command_line.h"
#include "main_window/first_frame_probe.h"
#include "main_window/main_window.h"

int main(int argc, char** argv) {
    const QString path = gc::ui::JoinCommandLine(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // Outside a desktop session no icon theme is set; the associated icon of a
    // file we cannot decode then comes from the stock theme.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    gc::ui::MainWindow window(path);
    window.showMaximized();
    gc::ui::ExitAfterFirstFrameIfAsked(window);
    return app.exec();
}
