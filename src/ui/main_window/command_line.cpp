/*
 * Decodes each argument from the locale's encoding, so my, old and a.ico give "my old a.ico".
 */
#include "ui/main_window/command_line.h"

namespace gc::ui {

QString JoinCommandLine(int argc, const char* const* argv) {
    QString path;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) path += QLatin1Char(' ');
        path += QString::fromLocal8Bit(argv[i]);
    }
    return path;
}

}  // namespace gc::ui
