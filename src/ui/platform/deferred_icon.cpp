#include "ui/platform/deferred_icon.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <memory>
#include <utility>

namespace gc::ui {

namespace {

// Copies (QIcon detaches by cloning) share the one icon made.
struct Made {
    std::function<QIcon()> make;
    QIcon icon;

    const QIcon& Icon() {
        if (make) icon = std::exchange(make, nullptr)();
        return icon;
    }
};

class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::shared_ptr<Made> made) : made_(std::move(made)) {}

    QIconEngine* clone() const override { return new DeferredIconEngine(made_); }
    QString key() const override { return QStringLiteral("GlyphcrafterDeferredIcon"); }
    // Asked as a widget takes the icon: answering must not make it.
    bool isNull() override { return false; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return made_->Icon().pixmap(size, 1.0, mode, state);
    }
    // The size a picture is shown at is that of the picture it would give.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return made_->Icon().availableSizes(mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        made_->Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

  private:
    std::shared_ptr<Made> made_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    return QIcon(new DeferredIconEngine(std::make_shared<Made>(Made{std::move(make), {}})));
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(which, option, widget);
    // The picture depends only on the direction the button is laid out in.
    QStyleOption direction;
    direction.direction = option != nullptr   ? option->direction
                          : widget != nullptr ? widget->layoutDirection()
                                              : QGuiApplication::layoutDirection();
    return DeferredIcon([style = QPointer<const QStyle>(baseStyle()), which, direction] {
        return style ? style->standardIcon(which, &direction) : QIcon();
    });
}

}  // namespace gc::ui
