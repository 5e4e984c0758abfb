// Icons whose pictures are made when one is first asked for, so that making
// the widgets that show them decodes nothing before the first frame.
#pragma once

#include <QIcon>
#include <QProxyStyle>
#include <functional>

namespace gc::ui {

// An icon that calls make once, when it is first painted or asked for a
// picture or its sizes, and answers every question as the icon made would;
// it is never null.
QIcon DeferredIcon(std::function<QIcon()> make);

// The application's style (the desktop's own, as Qt would choose it) with
// the menu bar's extension-button icon deferred: every menu bar makes that
// button, hidden until the menus no longer fit, and the style decodes its
// pictures from PNG when the bar is made.
class DeferredIconStyle : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace gc::ui
