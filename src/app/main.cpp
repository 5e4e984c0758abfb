// The editor program: the whole command line after the program name is the
// one file to open. Qt sees only the program name, so a file called
// "-platform" is still a file; QT_QPA_PLATFORM chooses the platform.
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QImageReader>
#include <thread>

#include "diagnostics/first_frame_probe.h"
#include "ui/main_window/command_line.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_icon.h"
#include "ui/platform/prompter.h"

int main(int argc, char** argv) {
    const QString path = gc::ui::JoinCommandLine(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // Loading the system's font configuration is the largest single cost of
    // start-up; a second thread does it while the application object is made,
    // and Qt finds it ready when it lays out the first text.
    std::thread fonts([] { FcInit(); });
    QApplication app(qtArgc, qtArgv);
    fonts.join();
    // Pictures up to 512 MiB decoded (Qt's own limit refuses an ordinary
    // 36-megapixel photograph); larger ones are refused before decoding.
    QImageReader::setAllocationLimit(512);
    // Every window, and the desktop's task bar, shows the program's icon; the
    // desktop matches the running program to glyphcrafter.desktop.
    QApplication::setWindowIcon(gc::ui::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("glyphcrafter"));
    gc::ui::MainWindow window(gc::ui::SystemPrompter(), path);
    window.showMaximized();
    gc::diagnostics::ExitAfterFirstFrameIfAsked(window);
    return app.exec();
}
