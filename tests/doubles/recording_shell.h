// A Shell for tests: records every address and answers as told.
#pragma once

#include <QList>
#include <QTimer>
#include <QUrl>

#include "ui/platform/shell.h"

namespace gc::ui {

class RecordingShell : public Shell {
  public:
    QList<QUrl> opened;
    bool succeeds = true;
    // True: the address is taken, then reported as failed later (as the
    // desktop's opener does when it finds no program for it).
    bool failsLater = false;

    bool OpenUrl(const QUrl& url, std::function<void()> failedLater) override {
        opened.append(url);
        if (succeeds && failsLater && failedLater) QTimer::singleShot(0, failedLater);
        return succeeds;
    }
};

}  // namespace gc::ui
