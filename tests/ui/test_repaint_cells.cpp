// Repainting only the changed cells gives the same grid as the whole repaint:
// every tool's strokes, the selection's outline and moves, and the Edit
// commands, checked after every event: a screen that takes the grid's pixels
// only where the grid asked to be repainted equals the whole grid.
#include <QAction>
#include <QClipboard>
#include <QPainter>
#include <QtTest>

#include "core/canvas/grid_render.h"
#include "doubles/scripted_prompter.h"
#include "ui/edit/edit_commands.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/tool_palette.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

// Answers the picker's message box; a base, so that it is built before the
// window that asks.
struct Answers {
    ScriptedPrompter prompter;
};

struct Fixture : Answers, WindowFixture {
    GridWidget* grid = window.grid();

    Fixture() : WindowFixture(prompter) {
        Canvas& canvas = editor().document.canvas;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 5 == 0) canvas.SetPixel(x, y, raster::Rgb(x * 8, y * 8, 90));
        window.RePaint();
        screen = grid->Shown();
        grid->TakeRepaintedArea();
    }
    QImage screen;  // what the screen holds: repainted only where asked
    QPoint Cell(int cx, int cy) const { return {cx * 16 + 5, cy * 16 + 11}; }
    void Choose(int tool) { window.drawingTools().Palette()->ChooseToolIndex(tool); }

    // The screen, repainted where the grid asked, equals the whole grid, and
    // the preview shows the picture.
    bool SameAsWholeRepaint(const char* step) {
        QImage picture(32, 32, QImage::Format_RGB32);
        RenderGrid(editor().document.canvas, 32, 32,
                   ScreenBuffer{reinterpret_cast<ScreenPixel*>(picture.bits()), 32, 32,
                                picture.bytesPerLine() / 4});
        if (window.findChild<PreviewWidget*>("picSmallIcon")->Picture() != picture) {
            qWarning("%s: the preview does not show the picture", step);
            return false;
        }
        const QImage whole = grid->Shown();
        {
            QPainter painter(&screen);
            painter.setClipRegion(grid->TakeRepaintedArea());
            painter.drawImage(0, 0, whole);
        }
        if (screen == whole) return true;
        qWarning("%s: the grid changed outside the area it repainted", step);
        screen = whole;
        return false;
    }
    void Press(Qt::MouseButton b, QPoint at) { QTest::mousePress(grid, b, {}, at); }
    void Release(Qt::MouseButton b, QPoint at) { QTest::mouseRelease(grid, b, {}, at); }
    void Move(QPoint at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->mapToGlobal(QPointF(at)),
                         Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    // Press at the first point, move through the rest, release at the last,
    // comparing after every event.
    bool Stroke(const QList<QPoint>& points, Qt::MouseButton button = Qt::LeftButton) {
        Press(button, points.first());
        if (!SameAsWholeRepaint("press")) return false;
        for (const QPoint& p : points) {
            Move(p, button);
            if (!SameAsWholeRepaint("move")) return false;
        }
        Release(button, points.last());
        return SameAsWholeRepaint("release");
    }
};

}  // namespace

class RepaintCellsTest : public QObject {
    Q_OBJECT

  private slots:
    void EveryToolsStrokes_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("option");  // the panel's option, or the fill style
        const char* names[] = {"select", "eraser",    "fill",    "picker",
                               "pencil", "brush",     "spray",   "text",
                               "line",   "rectangle", "ellipse", "round rectangle"};
        for (int tool = 0; tool < 12; ++tool) {
            if (tool == 7) continue;  // the text stamp is the dialog's, tested there
            const int options = tool == 1   ? 4
                                : tool == 5 ? 12
                                : tool == 6 ? 3
                                : tool == 8 ? 5
                                : tool >= 9 ? 3
                                            : 1;
            for (int option = 0; option < options; ++option)
                QTest::addRow("%s %d", names[tool], option) << tool << option;
        }
    }
    void EveryToolsStrokes() {
        QFETCH(int, tool);
        QFETCH(int, option);
        Fixture f;
        f.Choose(tool);
        ToolOptions& options = f.editor().options;
        options.EraserSize = options.SpraySize = options.LineWidth = options.BrushShape =
            static_cast<std::uint8_t>(option);
        options.RectFillStyle = options.EllipseFillStyle = options.RoundRectFillStyle =
            static_cast<std::uint8_t>(option);
        // Across the grid, off its edges and back, with both buttons.
        QVERIFY(f.Stroke({f.Cell(3, 4), f.Cell(9, 12), f.Cell(30, 2), QPoint(-40, 300),
                          f.Cell(0, 31), f.Cell(16, 16)}));
        QVERIFY(f.Stroke({f.Cell(20, 20), f.Cell(18, 25), QPoint(700, 700), f.Cell(31, 31)},
                         Qt::RightButton));
        QVERIFY(f.Stroke({f.Cell(5, 5)}));
    }

    void SelectionOutlineMovesAndEscape() {
        Fixture f;
        f.Choose(0);
        QVERIFY(f.Stroke({f.Cell(2, 3), f.Cell(8, 9), f.Cell(12, 6)}));
        QVERIFY(f.Stroke({f.Cell(6, 4), f.Cell(4, 1), f.Cell(1, 1)}));  // back up and left
        // Grab the selection and drag it about, off the edge and back.
        QVERIFY(f.Stroke(
            {f.Cell(3, 2), f.Cell(7, 7), f.Cell(29, 30), QPoint(600, -50), f.Cell(20, 10)}));
        QVERIFY(f.Stroke({f.Cell(10, 10), f.Cell(14, 20)}));
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QVERIFY(f.SameAsWholeRepaint("escape"));
        QVERIFY(f.Stroke({f.Cell(10, 10), f.Cell(4, 4)}, Qt::RightButton));
        f.Press(Qt::LeftButton, f.Cell(5, 5));  // a move, ended by Escape
        f.Move(f.Cell(25, 25), Qt::LeftButton);
        QTest::keyClick(f.grid, Qt::Key_Escape);
        f.Release(Qt::LeftButton, f.Cell(25, 25));
        QVERIFY(f.SameAsWholeRepaint("release after escape"));
    }

    void EditCommands() {
        Fixture f;
        f.Choose(0);
        QVERIFY(f.Stroke({f.Cell(4, 4), f.Cell(9, 7)}));
        QTest::keyClick(f.grid, Qt::Key_Delete);
        QVERIFY(f.SameAsWholeRepaint("delete"));
        f.window.MenuAction(commands::kCut)->trigger();
        QVERIFY(f.SameAsWholeRepaint("cut"));
        QImage picture(5, 3, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QGuiApplication::clipboard()->setImage(picture);
        f.window.MenuAction(commands::kPaste)->trigger();
        QVERIFY(f.SameAsWholeRepaint("paste"));
        f.window.MenuAction(commands::kUndo)->trigger();
        QVERIFY(f.SameAsWholeRepaint("undo"));
        f.Choose(4);  // another tool drops the outline
        QVERIFY(f.SameAsWholeRepaint("tool change"));
    }

    // What the grid paints where it is asked to (solid blocks of cells, or
    // rendered rows where the selection outline crosses) is what it shows, and
    // nothing outside: regions across the outline, inside it, away from it,
    // of several rectangles, for a 32 and a 16 pixel picture.
    void PaintingGivesTheShownPixelsOnlyWhereAsked() {
        Fixture f;
        f.Choose(0);
        QVERIFY(f.Stroke({f.Cell(4, 5), f.Cell(20, 14)}));
        QVERIFY(f.editor().selection.HasSelection);
        const QRegion regions[] = {
            QRegion(f.grid->rect()),
            QRegion(100, 100, 90, 60),                           // inside the outline
            QRegion(300, 300, 100, 150),                         // away from it
            QRegion(60, 70, 40, 30) + QRegion(320, 200, 33, 90)  // across it
                + QRegion(0, 480, 512, 32),
        };
        for (const int side : {32, 16}) {
            f.editor().document.ImageWidth = f.editor().document.ImageHeight = side;
            f.window.RePaint();
            const QImage shown = f.grid->Shown();
            for (const QRegion& region : regions) {
                // In device pixels, as the screen holds them.
                const qreal scale = f.grid->devicePixelRatioF();
                QImage painted(f.grid->DeviceSize(), QImage::Format_RGB32);
                painted.setDevicePixelRatio(scale);
                painted.fill(qRgb(1, 2, 3));
                // The region's box lands at the offset given.
                f.grid->render(&painted, region.boundingRect().topLeft(), region);
                for (int y = 0; y < painted.height(); ++y)
                    for (int x = 0; x < painted.width(); ++x)
                        QCOMPARE(painted.pixel(x, y),
                                 region.contains(QPoint(int(x / scale), int(y / scale)))
                                     ? shown.pixel(x, y)
                                     : qRgb(1, 2, 3));
            }
        }
    }

    // A dragged figure repaints the cells whose colour changed and nothing
    // else: not the box of the old and the new figure.
    void FigureRepaintsOnlyChangedCells_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("fill");
        QTest::addRow("line") << 8 << 0;
        for (int tool : {9, 10, 11})
            for (int fill : {0, 1, 2})
                QTest::addRow("%s %d",
                              tool == 9    ? "rectangle"
                              : tool == 10 ? "ellipse"
                                           : "round rectangle",
                              fill)
                    << tool << fill;
    }
    void FigureRepaintsOnlyChangedCells() {
        QFETCH(int, tool);
        QFETCH(int, fill);
        Fixture f;
        f.Choose(tool);
        ToolOptions& options = f.editor().options;
        options.RectFillStyle = options.EllipseFillStyle = options.RoundRectFillStyle =
            static_cast<std::uint8_t>(fill);
        f.Press(Qt::LeftButton, f.Cell(2, 3));
        f.Move(f.Cell(20, 22), Qt::LeftButton);
        QVERIFY(f.SameAsWholeRepaint("first move"));
        long repainted = 0;
        long box = 0;
        for (const QPoint corner : {f.Cell(21, 22), f.Cell(22, 24), f.Cell(14, 9), f.Cell(15, 9)}) {
            const QImage before = f.grid->Shown();
            f.Move(corner, Qt::LeftButton);
            const QImage after = f.grid->Shown();
            const QRegion asked = f.grid->TakeRepaintedArea();
            QRegion differing;
            for (int cy = 0; cy < 32; ++cy)
                for (int cx = 0; cx < 32; ++cx) {
                    const QRect cell(cx * 16, cy * 16, 16, 16);
                    if (before.copy(cell) != after.copy(cell)) differing += cell;
                }
            QCOMPARE(asked.subtracted(differing), QRegion());
            QCOMPARE(differing.subtracted(asked), QRegion());
            for (const QRect& r : asked) repainted += r.width() * r.height();
            box += 16 * 16 * 20 * 21;
        }
        // The interior of an outline stays, so far less than the boxes is repainted.
        if (tool == 8 || fill == 0)
            QVERIFY2(repainted * 4 < box, qPrintable(QString::number(repainted)));
        f.Release(Qt::LeftButton, f.Cell(15, 9));
    }
};

QTEST_MAIN(RepaintCellsTest)
#include "test_repaint_cells.moc"
