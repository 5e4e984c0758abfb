#include "platform/shell.h"

#include <QDesktopServices>

namespace gc::ui {

namespace {

class DesktopShell : public Shell {
  public:
    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

}  // namespace

Shell& SystemShell() {
    static DesktopShell shell;
    return shell;
}

}  // namespace gc::ui
