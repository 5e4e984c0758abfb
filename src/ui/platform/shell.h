// Opening a web page or a mail address in the desktop's own programs.
#pragma once

#include <QUrl>

namespace gc::ui {

class Shell {
  public:
    virtual ~Shell() = default;
    // Hands url to the desktop; false when no program could take it.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The desktop's shell (QDesktopServices).
Shell& SystemShell();

}  // namespace gc::ui
