#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ui/platform/print_module.h"

namespace gc::ui {

namespace {

// Loaded once and kept for the life of the program.
void* OpenModule(QString& error) {
    static void* handle = nullptr;
    if (handle != nullptr) return handle;
    const QString file = QStringLiteral(GC_PRINT_MODULE_FILE);
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/" GC_PRINT_MODULE_DIR "/") + file);
    // A name without a folder is looked up along the program's own library
    // path (the test programs in the build tree find it so).
    const QString path = QFileInfo::exists(installed) ? installed : file;
    handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = QStringLiteral(
                    "Printing is not available: the print module %1 could not be loaded"
                    " (%2).")
                    .arg(installed, QString::fromLocal8Bit(reason ? reason : "unknown error"));
    }
    return handle;
}

}  // namespace

std::unique_ptr<Printer> LoadSystemPrinter(QString& error) {
    void* handle = OpenModule(error);
    if (handle == nullptr) return nullptr;
    auto entry = reinterpret_cast<PrintModuleEntry>(dlsym(handle, kPrintModuleEntry));
    if (entry == nullptr) {
        error = QStringLiteral(
            "Printing is not available: the print module does not match this"
            " version of the program.");
        return nullptr;
    }
    return std::unique_ptr<Printer>(entry());
}

}  // namespace gc::ui
