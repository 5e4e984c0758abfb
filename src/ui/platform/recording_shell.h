// A Shell for tests: records every address and answers as told.
#pragma once

#include <QList>
#include <QUrl>

#include "platform/shell.h"

namespace gc::ui {

class RecordingShell : public Shell {
  public:
    QList<QUrl> opened;
    bool succeeds = true;

    bool OpenUrl(const QUrl& url) override {
        opened.append(url);
        return succeeds;
    }
};

}  // namespace gc::ui
