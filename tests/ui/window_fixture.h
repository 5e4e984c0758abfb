// The set-up the window tests share: the main window shown, with a client area
// of 800 by 600 pixels, asking its questions through prompter.
#pragma once

#include <QtTest>

#include "ui/main_window/main_window.h"
#include "ui/platform/prompter.h"

struct WindowFixture {
    gc::ui::MainWindow window;
    explicit WindowFixture(gc::ui::Prompter& prompter = gc::ui::SystemPrompter())
        : window(prompter) {
        window.showNormal();
        if (!QTest::qWaitForWindowExposed(&window)) qWarning("window not exposed");
        const QSize extra = window.size() - window.centralWidget()->size();
        window.resize(800 + extra.width(), 600 + extra.height());
        QCoreApplication::processEvents();
    }
    gc::Editor& editor() { return window.editor(); }
};
