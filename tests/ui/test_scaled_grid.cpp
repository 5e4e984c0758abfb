// The grid, the preview and the tool pictures on a scaled screen, read back
// from a screenshot of the window in device pixels. CTest runs it at 1, with
// QT_SCALE_FACTOR 2 and 1.5, and with a 2x screen through
// QT_SCREEN_SCALE_FACTORS. GC_SCREENSHOT_DIR, when set, receives the
// screenshot (the 1x one is the program's screenshot for software centres).
#include <QAbstractButton>
#include <QPainter>
#include <QScreen>
#include <QtTest>
#include <cmath>

#include "core/canvas/editor.h"
#include "doubles/scripted_prompter.h"
#include "ui/file/file_commands.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/pixel_picture.h"
#include "ui/tools/tool_pictures.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

// A picture whose neighbouring cells all differ, so that every cell edge shows.
raster::Colour CellColour(int x, int y) {
    return raster::Rgb((x * 37 + y * 11) % 200 + 20, (y * 29 + x * 5) % 200 + 30,
                       ((x + y) % 2) ? 40 : 210);
}

QRgb Screen(raster::Colour c) {
    return qRgb(raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c));
}

// The window as the screen shows it, in device pixels.
QImage Screenshot(QWidget& window) {
    window.move(0, 0);
    QTest::qWait(50);
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Where widget's top-left lies in the screenshot of window.
QPoint DeviceOrigin(QWidget* widget, QWidget& window, qreal scale) {
    const QPoint at = widget->mapTo(&window, QPoint(0, 0));
    return {static_cast<int>(std::lround(at.x() * scale)),
            static_cast<int>(std::lround(at.y() * scale))};
}

}  // namespace

class ScaledGridTest : public QObject {
    Q_OBJECT
  private slots:
    void cellsAreSolidBlocksOfWholeDevicePixels() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        Canvas& canvas = f.editor().document.canvas;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, CellColour(x, y));
        Selection& selection = f.editor().selection;
        selection.HasSelection = true;
        selection.SelLeft = 4;
        selection.SelTop = 5;
        selection.SelRight = 12;
        selection.SelBottom = 9;
        f.window.RePaint();
        QCoreApplication::processEvents();

        const qreal scale = f.window.devicePixelRatioF();
        GridWidget* grid = f.window.grid();
        // The 1x layout's proportions: the grid is 512 window pixels at any scale.
        QCOMPARE(grid->width(), 512);
        const int cell = grid->DeviceSize().width() / 32;
        QCOMPARE(grid->DeviceSize().width(), 32 * cell);
        QCOMPARE(cell, static_cast<int>(std::lround(16 * scale)));

        const QImage shot = Screenshot(f.window);
        if (const QByteArray dir = qgetenv("GC_SCREENSHOT_DIR"); !dir.isEmpty()) {
            shot.save(QString::fromLocal8Bit(dir) +
                      QStringLiteral("/grid-%1.png").arg(scale, 0, 'f', 2));
        }
        QVERIFY(shot.width() >= static_cast<int>(f.window.width() * scale) - 1);
        const QPoint origin = DeviceOrigin(grid, f.window, scale);

        // Every device pixel of every cell shows the cell's colour, except the
        // outline's, which lies on the selection's first column and row and
        // last ones, one device pixel wide, every other pixel inverted.
        const QRect outline(origin.x() + 4 * cell, origin.y() + 5 * cell, 8 * cell, 4 * cell);
        int inverted = 0;
        for (int y = 0; y < 32 * cell; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(shot.constScanLine(origin.y() + y));
            for (int x = 0; x < 32 * cell; ++x) {
                const QRgb want = Screen(CellColour(x / cell, y / cell));
                const QRgb got = row[origin.x() + x] & 0xFFFFFF;
                const QPoint at(origin.x() + x, origin.y() + y);
                const bool onOutline =
                    outline.contains(at) && !outline.adjusted(1, 1, -1, -1).contains(at);
                if (onOutline && got == (~want & 0xFFFFFF)) {
                    ++inverted;
                    continue;
                }
                if (got != (want & 0xFFFFFF)) {
                    QFAIL(
                        qPrintable(QStringLiteral("device pixel %1,%2 of cell %3,%4 is %5, not %6")
                                       .arg(x)
                                       .arg(y)
                                       .arg(x / cell)
                                       .arg(y / cell)
                                       .arg(got, 6, 16)
                                       .arg(want & 0xFFFFFF, 6, 16)));
                }
            }
        }
        // Half the outline's pixels, give or take its corners.
        const int perimeter = 2 * (outline.width() + outline.height()) - 4;
        QVERIFY2(std::abs(inverted - perimeter / 2) <= 2, qPrintable(QString::number(inverted)));

        // The preview: each picture pixel floor(scale) device pixels a side,
        // centred in the box.
        QWidget* preview = f.window.findChild<QWidget*>(QStringLiteral("picSmallIcon"));
        QVERIFY(preview);
        const int block = static_cast<int>(std::floor(scale + 1e-9));
        const QRect box = static_cast<QFrame*>(preview)->contentsRect();
        const QPoint boxOrigin = DeviceOrigin(preview, f.window, scale) +
                                 QPoint(static_cast<int>(std::lround(box.left() * scale)),
                                        static_cast<int>(std::lround(box.top() * scale)));
        const int boxSide = static_cast<int>(std::lround(box.width() * scale));
        const int margin = (boxSide - 32 * block) / 2;
        for (int y = 0; y < 32 * block; ++y) {
            for (int x = 0; x < 32 * block; ++x) {
                const QRgb got =
                    shot.pixel(boxOrigin.x() + margin + x, boxOrigin.y() + margin + y) & 0xFFFFFF;
                QCOMPARE(got, Screen(CellColour(x / block, y / block)) & 0xFFFFFF);
            }
        }
        // Around the picture the box is white.
        if (margin > 0) {
            QCOMPARE(shot.pixel(boxOrigin.x() + margin - 1, boxOrigin.y() + margin) & 0xFFFFFF,
                     0xFFFFFFu);
            QCOMPARE(
                shot.pixel(boxOrigin.x() + margin + 32 * block, boxOrigin.y() + margin) & 0xFFFFFF,
                0xFFFFFFu);
        }
    }

    // The window with the program's own icon open, for software centres.
    void screenshotOfTheProgram() {
        const QByteArray dir = qgetenv("GC_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("GC_SCREENSHOT_DIR is not set");
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        f.window.fileCommands().OpenFile(QStringLiteral(GC_ICON_FILE));
        QVERIFY(!f.editor().document.CurrentFileName.empty());
        QCoreApplication::processEvents();
        const QImage shot = Screenshot(f.window);
        QVERIFY(
            shot.save(QString::fromLocal8Bit(dir) +
                      QStringLiteral("/main-%1.png").arg(f.window.devicePixelRatioF(), 0, 'f', 2)));
    }

    // The previews' placement, and a click mapped back to the pixel drawn
    // under it (the save dialog's hotspot), at several scales.
    void pixelPicturesAndTheirClicks() {
        QImage picture(32, 32, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(20, 7, qRgb(200, 0, 0));
        const QRect box(2, 2, 32, 32);  // a 36 by 36 frame's inside
        for (const qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            const int block = static_cast<int>(std::floor(scale));
            QImage device(QSize(36, 36) * scale, QImage::Format_RGB32);
            device.setDevicePixelRatio(scale);
            device.fill(Qt::black);
            {
                QPainter painter(&device);
                DrawPixelPicture(painter, box, picture, scale);
            }
            QRect red;
            int white = 0;
            for (int y = 0; y < device.height(); ++y) {
                for (int x = 0; x < device.width(); ++x) {
                    const QRgb p = device.pixel(x, y) & 0xFFFFFF;
                    if (p == 0xC80000) red |= QRect(x, y, 1, 1);
                    white += p == 0xFFFFFF;
                }
            }
            QCOMPARE(red.size(), QSize(block, block));
            QCOMPARE(white + block * block, 32 * 32 * block * block);
            // Centred: the picture's left margin is half the spare device pixels.
            const int left = red.left() - 20 * block;
            const int spare = static_cast<int>(std::lround(32 * scale)) - 32 * block;
            QVERIFY2(std::abs(left - static_cast<int>(std::lround(2 * scale)) - spare / 2) <= 1,
                     qPrintable(QString::number(scale)));
            const QPointF centre = QPointF(red.center()) / scale;
            QCOMPARE(PixelPictureCell(box, picture.size(), scale, centre), QPoint(20, 7));
        }
    }

    void pointerCellsFollowTheDevicePixels() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        const qreal scale = f.window.devicePixelRatioF();
        GridWidget* grid = f.window.grid();
        const int cell = grid->DeviceSize().width() / 32;
        // A pencil click on the last window pixel of cell 20 paints cell 20.
        f.editor().options.CurrentTool = ToolKind::ToolPencil;
        const int x = static_cast<int>(std::floor((21 * cell - 1) / scale));
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(x, x));
        QCOMPARE(f.editor().document.canvas.GetPixel(20, 20), f.editor().LeftColour);
    }

    void toolPicturesAreDrawnForTheScale() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        const qreal scale = f.window.devicePixelRatioF();
        const auto buttons = f.window.findChildren<QAbstractButton*>();
        QVERIFY(!buttons.isEmpty());
        for (int tool = 0; tool < 12; ++tool) {
            const QPixmap shown =
                ToolButtonIcon(tool).pixmap(QSize(kToolPictureSide, kToolPictureSide), scale);
            const int side = static_cast<int>(std::lround(kToolPictureSide * scale));
            QCOMPARE(shown.size(), QSize(side, side));
            if (scale >= 2 && tool != 0 && tool != 9) {
                // Drawn at the scale, not a 1x picture enlarged: somewhere a
                // 2 by 2 block is not one colour (the select and rectangle
                // pictures are whole pixels, their blocks of one colour).
                const QImage image = shown.toImage();
                bool finer = false;
                for (int y = 0; y + 1 < image.height() && !finer; y += 2)
                    for (int x = 0; x + 1 < image.width() && !finer; x += 2)
                        finer = image.pixel(x, y) != image.pixel(x + 1, y + 1);
                QVERIFY2(finer, qPrintable(QString::number(tool)));
            }
        }
    }
};

QTEST_MAIN(ScaledGridTest)
#include "test_scaled_grid.moc"
