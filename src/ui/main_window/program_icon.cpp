#include "ui/main_window/program_icon.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace gc::ui {

namespace {

// Qt decodes an icon's pictures as they are added; this icon decodes its
// eight when first asked for one, which is after the first frame. Every
// question goes to the decoded icon (what Qt's own engine answers); only the
// size a picture is shown at is asked as the picture it would give.
class ProgramIconEngine : public QIconEngine {
  public:
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("GlyphcrafterProgramIcon"); }
    bool isNull() override { return false; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Decoded().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Decoded().availableSizes(mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

  private:
    const QIcon& Decoded() {
        if (decoded_.isNull()) {
            for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
                decoded_.addFile(
                    QStringLiteral(":/glyphcrafter/hicolor/%1x%1/apps/glyphcrafter.png").arg(side),
                    QSize(side, side));
            }
        }
        return decoded_;
    }

    QIcon decoded_;
};

}  // namespace

QIcon ProgramIcon() { return QIcon(new ProgramIconEngine); }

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
