// Icons made when first asked for, and the application style that defers the
// menu bar's extension-button icon.
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "ui/platform/deferred_icon.h"

using namespace gc::ui;

namespace {

QImage Picture(const QIcon& icon, int side) {
    return icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestDeferredIcon : public QObject {
    Q_OBJECT
  private slots:
    void theIconIsMadeOnceWhenFirstAskedFor() {
        int made = 0;
        QPixmap red(16, 16);
        red.fill(Qt::red);
        const QIcon icon = DeferredIcon([&made, red] {
            ++made;
            return QIcon(red);
        });
        // Taking the icon, as a button does, makes nothing.
        QToolButton button;
        button.setIcon(icon);
        const QIcon copy = icon;
        QVERIFY(!icon.isNull());
        QCOMPARE(made, 0);
        QCOMPARE(Picture(copy, 16).pixel(8, 8), qRgb(255, 0, 0));
        QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(16, 16));
        QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        QCOMPARE(Picture(button.icon(), 16), Picture(QIcon(red), 16));
        QCOMPARE(made, 1);
    }

    // Under the style the extension button shows the base style's own picture
    // for its direction, and every other icon is the base style's.
    void theStyleGivesTheBaseStylesPictures() {
        auto* style = new DeferredIconStyle;
        QApplication::setStyle(style);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
        QVERIFY(base != nullptr);
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // The bar takes the application's direction as it is made.
            QGuiApplication::setLayoutDirection(direction);
            QMenuBar bar;
            QStyleOption option;
            option.direction = direction;
            for (const QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                                       QStyle::SP_ToolBarVerticalExtensionButton}) {
                const QIcon expected = base->standardIcon(which, &option);
                QVERIFY(!Picture(expected, 16).isNull());
                QCOMPARE(Picture(style->standardIcon(which, nullptr, &bar), 16),
                         Picture(expected, 16));
                QCOMPARE(Picture(style->standardIcon(which, &option), 16), Picture(expected, 16));
            }
            auto* extension = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
            QVERIFY(extension != nullptr);
            QCOMPARE(
                Picture(extension->icon(), 16),
                Picture(base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option),
                        16));
        }
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(Picture(style->standardIcon(QStyle::SP_MessageBoxWarning), 32),
                 Picture(base->standardIcon(QStyle::SP_MessageBoxWarning), 32));
    }
};

QTEST_MAIN(TestDeferredIcon)
#include "test_deferred_icon.moc"
