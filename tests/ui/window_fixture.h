// The set-up the window tests share: the main window shown, with a client area
// of 800 by 600 pixels, asking its questions through prompter (none at all
// without one).
#pragma once

#include <QtTest>

#include "doubles/test_window.h"

struct WindowFixture {
    gc::ui::testing::TestWindow window;
    WindowFixture() { Show(); }
    explicit WindowFixture(gc::ui::Prompter& prompter) : window(prompter) { Show(); }
    gc::Editor& editor() { return window.editor(); }

  private:
    void Show() {
        window.showNormal();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
        const QSize extra = window.size() - window.centralWidget()->size();
        window.resize(800 + extra.width(), 600 + extra.height());
        QCoreApplication::processEvents();
    }
};
