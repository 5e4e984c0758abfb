#include "ui/main_window/program_icon.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/platform/deferred_icon.h"

namespace gc::ui {

QIcon ProgramIcon() {
    // Qt decodes an icon's pictures as they are added; these eight are decoded
    // when one is first asked for, which is after the first frame.
    return DeferredIcon([] {
        QIcon icon;
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            icon.addFile(
                QStringLiteral(":/glyphcrafter/hicolor/%1x%1/apps/glyphcrafter.png").arg(side),
                QSize(side, side));
        }
        return icon;
    });
}

namespace {

// Gives the application its icon back after the first expose of the window
// it watches has been painted (the expose is painted before the event loop
// runs a timer), or when the time limit is up; then goes.
class IconAfterFirstFrame : public QObject {
  public:
    IconAfterFirstFrame(const QIcon& icon, QWidget& window) : QObject(&window), icon_(icon) {
        if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
        QTimer::singleShot(1000, this, &IconAfterFirstFrame::GiveBack);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* handle = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle != nullptr && handle->isExposed())
            QTimer::singleShot(0, this, &IconAfterFirstFrame::GiveBack);
        return false;
    }

  private:
    void GiveBack() {
        if (given_) return;
        given_ = true;
        // Only if nothing set another icon meanwhile.
        if (QApplication::windowIcon().isNull()) QApplication::setWindowIcon(icon_);
        deleteLater();
    }

    QIcon icon_;
    bool given_ = false;
};

}  // namespace

void ShowWithIconAfterFirstFrame(QWidget& window, void (QWidget::*show)()) {
    const QIcon icon = window.isWindow() && !window.testAttribute(Qt::WA_SetWindowIcon) &&
                               window.windowHandle() == nullptr
                           ? QApplication::windowIcon()
                           : QIcon();
    if (icon.isNull()) {
        (window.*show)();
        return;
    }
    QApplication::setWindowIcon(QIcon());
    (window.*show)();
    new IconAfterFirstFrame(icon, window);
}

}  // namespace gc::ui
