// Opening a web page or a mail address in the desktop's own programs.
#pragma once

#include <QUrl>
#include <functional>

namespace gc::ui {

class Shell {
  public:
    virtual ~Shell() = default;
    // Hands url to the desktop; false when no program could take it. Where the
    // desktop's opener only tells later that it found no program, failedLater
    // is called then (from the event loop), and the call itself returns true.
    virtual bool OpenUrl(const QUrl& url, std::function<void()> failedLater = {}) = 0;
};

// The desktop's shell (QDesktopServices, or xdg-open watched to its end).
Shell& SystemShell();

}  // namespace gc::ui
