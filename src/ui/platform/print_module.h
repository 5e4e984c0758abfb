// Printing lives in a module of its own (glyphcrafter-print.so), loaded the
// first time something is printed: Qt's print support and the CUPS library
// with its own dependencies (TLS, Kerberos, service discovery) make up a
// third of the libraries the editor would otherwise load at start-up.
#pragma once

#include <QString>
#include <memory>

#include "ui/platform/printer.h"

namespace gc::ui {

// The module's one entry: a new Printer for the system's default printer
// (see QtPrinter::SystemDefault), owned by the caller. The name carries the
// interface's version, so that a module built for another Printer is refused
// rather than called.
using PrintModuleEntry = Printer* (*)();
inline constexpr const char* kPrintModuleEntry = "gc_print_module_v1_system_printer";

// The system's default printer, through the module: from the folder the
// install puts it in beside the program, else by its file name through the
// library search path. Null, with the reason in error, when the module cannot
// be loaded.
std::unique_ptr<Printer> LoadSystemPrinter(QString& error);

}  // namespace gc::ui
