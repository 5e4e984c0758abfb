// The entry of the print module (see print_module.h).
#include "ui/platform/print_module.h"

extern "C" __attribute__((visibility("default"))) gc::ui::Printer*
gc_print_module_v1_system_printer() {
    return gc::ui::QtPrinter::SystemDefault().release();
}
