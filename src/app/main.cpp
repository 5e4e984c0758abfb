// The editor program: the whole command line after the program name is the
// one file to open. Qt sees only the program name, so a file called
// "-platform" is still a file; QT_QPA_PLATFORM chooses the platform. Only a
// command line of exactly --help, -h or --version is an option, answered
// before the window system is reached (no display needed).
#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/io/program_start.h"
#include "diagnostics/first_frame_probe.h"
#include "ui/main_window/command_line.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_icon.h"
#include "ui/platform/deferred_icon.h"
#include "ui/platform/prompter.h"
#include "version.h"

namespace {

constexpr const char* kHelp =
    "Usage: glyphcrafter [FILE]\n"
    "       glyphcrafter --help | --version\n"
    "\n"
    "The editor for 32 by 32 Windows icons and cursors. FILE, an icon or cursor\n"
    "file, is opened at start; the whole command line is the one file name.\n"
    "\n"
    "Options (alone on the command line):\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "QT_QPA_PLATFORM=wayland runs it as a native Wayland client, =xcb under X11.\n"
    "The file work from the shell: glyphcrafter-cli --help.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("glyphcrafter %s\n", gc::kVersion);
        return 0;
    }
    gc::PrepareSavingAtProgramStart();
    const QString path = gc::ui::JoinCommandLine(argc, argv);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // Loading the system's font configuration is the largest single cost of
    // start-up; a second thread does it while the application object is made,
    // and Qt finds it ready when it lays out the first text.
    std::thread fonts([] { FcInit(); });
    QApplication app(qtArgc, qtArgv);
    // The widgets' style (the desktop's, with the icons that the first frame
    // does not show decoded later) is made while the font configuration may
    // still be loading.
    QApplication::setStyle(new gc::ui::DeferredIconStyle);
    fonts.join();
    // The font database and the default font's fallbacks, which all threads
    // share, are made by a second thread while the window is built; the
    // window's first text then makes only the font engine, which Qt keeps
    // per thread.
    std::thread fontDatabase([] { QFontMetrics(QGuiApplication::font()).height(); });
    // Pictures up to 512 MiB decoded (Qt's own limit refuses an ordinary
    // 36-megapixel photograph); larger ones are refused before decoding.
    QImageReader::setAllocationLimit(512);
    // The desktop matches the running program (on Wayland, its app id) to
    // example.brackwen.Glyphcrafter.desktop; the main window gives every
    // window the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.brackwen.Glyphcrafter"));
    gc::ui::MainWindow window(gc::ui::SystemPrompter(), path);
    fontDatabase.join();
    // The window's first frame does not wait for the icon: the window
    // system gets it just after.
    gc::ui::ShowWithIconAfterFirstFrame(window, &QWidget::showMaximized);
    gc::diagnostics::ExitAfterFirstFrameIfAsked(window);
    return app.exec();
}
