// Painting on the grid through the real window: pointer events on picIcon
// reach the tools, the Canvas changes, the swatches, timer, message box and
// text dialog answer the tools' requests.
#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/colours/colour_strip.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/grid_controller.h"
#include "ui/tools/text_dialog.h"
#include "ui/tools/tool_palette.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;

// A shown main window whose grid is 512 pixels on a side (16 per image pixel).
struct Fixture : WindowFixture {
    using WindowFixture::WindowFixture;
    GridWidget* grid = window.grid();

    DrawingTools* tools() { return &window.drawingTools(); }
    void Choose(ToolKind tool) { tools()->Palette()->ChooseToolIndex(static_cast<int>(tool)); }
    // The centre of image cell (cx, cy) in grid pixels.
    QPoint Cell(int cx, int cy) const {
        const int s = grid->width() / 32;
        return {cx * s + s / 2, cy * s + s / 2};
    }
    void Press(Qt::MouseButton b, QPoint at) { QTest::mousePress(grid, b, {}, at); }
    void Release(Qt::MouseButton b, QPoint at) { QTest::mouseRelease(grid, b, {}, at); }
    void Move(QPoint at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->mapToGlobal(QPointF(at)),
                         Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    Colour At(int x, int y) { return editor().document.canvas.GetPixel(x, y); }
    // The colour the grid shows at the centre of a cell.
    QRgb Shown(int cx, int cy) { return grid->Shown().pixel(Cell(cx, cy)); }
};

}  // namespace

class GridPaintingTest : public QObject {
    Q_OBJECT

  private slots:
    void PencilPaintsWithTheButtonsColour() {
        Fixture f;
        QCOMPARE(f.grid->width(), 512);
        f.Choose(ToolKind::ToolPencil);
        QCOMPARE(f.window.windowHandle()->title(), QStringLiteral("Glyphcrafter"));
        f.Press(Qt::LeftButton, f.Cell(3, 4));
        QCOMPARE(f.At(3, 4), kBlack);
        // The grid shows it at once, and the title marks the change.
        QCOMPARE(f.Shown(3, 4), qRgb(0, 0, 0));
        QCOMPARE(f.window.windowHandle()->title(), QStringLiteral("Glyphcrafter*"));
        f.Release(Qt::LeftButton, f.Cell(3, 4));

        // Right drag paints white at each move event's cell only.
        f.Press(Qt::RightButton, f.Cell(3, 10));
        f.Move(f.Cell(12, 10), Qt::RightButton);
        f.Release(Qt::RightButton, f.Cell(12, 10));
        QCOMPARE(f.At(3, 10), kWhite);
        QCOMPARE(f.At(12, 10), kWhite);
        QCOMPARE(f.At(7, 10), TransparentKey);
        QVERIFY(f.editor().document.Modified);
        QVERIFY(f.window.MenuAction(commands::kUndo)->isEnabled());
    }

    void MiddleButtonChangesNothing() {
        Fixture f;
        f.Choose(ToolKind::ToolPencil);
        const Canvas before = f.editor().document.canvas;
        f.Press(Qt::MiddleButton, f.Cell(5, 5));
        f.Release(Qt::MiddleButton, f.Cell(5, 5));
        QCOMPARE(f.editor().document.canvas, before);
        QVERIFY(!f.editor().document.Modified);
        QVERIFY(!f.window.MenuAction(commands::kUndo)->isEnabled());
    }

    void RectangleDragFollowsThePointerCells() {
        Fixture f;
        f.Choose(ToolKind::ToolRectangle);
        f.Press(Qt::LeftButton, f.Cell(2, 2));
        f.Move(f.Cell(9, 9), Qt::LeftButton);  // rubber band, replaced by the next move
        f.Move(f.Cell(5, 5), Qt::LeftButton);
        f.Release(Qt::LeftButton, f.Cell(5, 5));
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool edge =
                    x >= 2 && x <= 5 && y >= 2 && y <= 5 && (x == 2 || x == 5 || y == 2 || y == 5);
                QCOMPARE(f.At(x, y), edge ? kBlack : TransparentKey);
            }
        }
    }

    void DragKeepsGoingOutsideTheGrid() {
        // The grid keeps the pointer during a drag, so a line released far to
        // the right of the grid runs to the image edge.
        Fixture f;
        f.Choose(ToolKind::ToolLine);
        f.Press(Qt::LeftButton, f.Cell(4, 6));
        const QPoint far(f.grid->width() * 3, f.Cell(0, 6).y());
        f.Move(far, Qt::LeftButton);
        f.Release(Qt::LeftButton, far);
        for (int x = 4; x < 32; ++x) QCOMPARE(f.At(x, 6), kBlack);
        QCOMPARE(f.At(3, 6), TransparentKey);
    }

    void EscapeCancelsTheDrag() {
        Fixture f;
        f.Choose(ToolKind::ToolEllipse);
        const Canvas before = f.editor().document.canvas;
        f.Press(Qt::LeftButton, f.Cell(2, 2));
        f.Move(f.Cell(20, 20), Qt::LeftButton);
        QVERIFY(f.editor().document.canvas != before);
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QCOMPARE(f.editor().document.canvas, before);
        f.Move(f.Cell(25, 25), Qt::LeftButton);
        f.Release(Qt::LeftButton, f.Cell(25, 25));
        QCOMPARE(f.editor().document.canvas, before);
    }

    void PickerTakesTheColourAndReportsIt() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        f.Choose(ToolKind::ToolPicker);
        f.Press(Qt::LeftButton, f.Cell(8, 8));
        f.Release(Qt::LeftButton, f.Cell(8, 8));
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].kind, QString("message"));
        QCOMPARE(prompter.questions[0].text, QString("8438015"));
        QCOMPARE(prompter.questions[0].buttons, MessageButtons::Ok);
        QCOMPARE(f.editor().LeftColour, TransparentKey);
        auto* swatch = f.window.findChild<ColourBox*>("picLeftButton");
        QCOMPARE(swatch->Colour(), TransparentKey);

        // The right button takes the colour silently.
        f.editor().document.canvas.SetPixel(1, 1, 0x123456);
        f.Press(Qt::RightButton, f.Cell(1, 1));
        f.Release(Qt::RightButton, f.Cell(1, 1));
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(f.window.findChild<ColourBox*>("picRightButton")->Colour(), Colour{0x123456});
    }

    void PickerMessageBoxIsWideEnoughForItsTitle() {
        Fixture f(SystemPrompter());
        f.Choose(ToolKind::ToolPicker);
        QString title;
        int width = 0;
        gc::ui::testing::OnNextModal<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            width = box->width();
            box->accept();
        });
        f.Press(Qt::LeftButton, f.Cell(8, 8));
        f.Release(Qt::LeftButton, f.Cell(8, 8));
        QCOMPARE(title, QStringLiteral("Glyphcrafter"));
        // The title in a bold title-bar font, beside a title bar's icon and its
        // three buttons.
        QFont bold = QApplication::font();
        bold.setBold(true);
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(width)));
    }

    void SprayRunsTheTimerWhileHeld() {
        Fixture f;
        f.Choose(ToolKind::ToolSpray);
        QTimer* timer = f.window.findChild<QTimer*>("tmrPoints");
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 100);
        QVERIFY(!timer->isActive());
        f.Press(Qt::LeftButton, f.Cell(16, 16));
        QVERIFY(timer->isActive());
        // Held still, the ticks keep spraying at the same cell.
        const Canvas afterPress = f.editor().document.canvas;
        QTest::qWait(450);
        QVERIFY(f.editor().document.canvas != afterPress);
        f.Release(Qt::LeftButton, f.Cell(16, 16));
        QVERIFY(!timer->isActive());

        // Escape stops it at once, and the release after it sprays no more.
        f.Press(Qt::RightButton, f.Cell(5, 5));
        QVERIFY(timer->isActive());
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QVERIFY(!timer->isActive());
        const Canvas afterEscape = f.editor().document.canvas;
        QTest::qWait(250);
        f.Release(Qt::RightButton, f.Cell(5, 5));
        QCOMPARE(f.editor().document.canvas, afterEscape);
    }

    void GridCursorFollowsToolAndSelection() {
        Fixture f;
        auto* controller = f.tools()->Controller();
        f.Choose(ToolKind::ToolBrush);
        f.Move(f.Cell(4, 4), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 5);
        QCOMPARE(f.grid->cursor().hotSpot(), QPoint(0, 15));
        f.Choose(ToolKind::ToolLine);
        f.Move(f.Cell(4, 5), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 0);
        QCOMPARE(f.grid->cursor().hotSpot(), QPoint(15, 16));
        // Over a selection with the selection tool: the four-way arrow.
        f.Choose(ToolKind::ToolSelect);
        Editor& e = f.editor();
        e.selection.HasSelection = true;
        e.selection.SelLeft = e.selection.SelTop = 2;
        e.selection.SelRight = e.selection.SelBottom = 7;
        f.window.RePaint();  // draws the outline and sets the selection's screen rectangle
        f.Move(f.Cell(4, 4), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 7);
        QCOMPARE(f.grid->cursor().hotSpot(), QPoint(16, 16));
        f.Move(f.Cell(10, 10), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 0);
    }

    void TextToolOpensTheDialogAtTheCell() {
        Fixture f;
        f.Choose(ToolKind::ToolText);
        f.editor().RightColour = 0x0000FF;
        int offX = -1, offY = -1;
        Colour colour = 0;
        testing::OnNextModal<TextDialog>([&](TextDialog* dialog) {
            offX = dialog->OffX;
            offY = dialog->OffY;
            colour = dialog->NewForeColor;
            QCOMPARE(dialog->findChild<QLineEdit*>("txtOffX")->text(), QString("5"));
            dialog->findChild<QPushButton*>("cmdApply")->click();
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        f.Press(Qt::RightButton, f.Cell(5, 7));
        f.Release(Qt::RightButton, f.Cell(5, 7));
        QCOMPARE(offX, 5);
        QCOMPARE(offY, 7);
        QCOMPARE(colour, Colour{0x0000FF});
        // Apply stamped red text starting at the clicked cell, and the grid shows it.
        int red = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (f.At(x, y) != 0x0000FF) continue;
                ++red;
                QVERIFY(x >= 5 && y >= 7);
                QCOMPARE(f.Shown(x, y), qRgb(255, 0, 0));
            }
        }
        QVERIFY(red > 0);
    }

    // New given from the keyboard while a figure or a selection is being
    // dragged: the release must not bring the old picture back.
    void NewDuringADragKeepsTheNewPicture() {
        for (ToolKind tool : {ToolKind::ToolRectangle, ToolKind::ToolSelect}) {
            ScriptedPrompter prompter;
            Fixture f(prompter);
            prompter.messageAnswers = {MessageAnswer::No};
            f.editor().document.canvas.SetPixel(20, 20, kWhite);
            f.Choose(tool);
            f.Press(Qt::LeftButton, f.Cell(2, 2));
            f.Move(f.Cell(10, 10), Qt::LeftButton);
            f.window.MenuAction(commands::kNew)->trigger();
            f.Release(Qt::LeftButton, f.Cell(10, 10));
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) QCOMPARE(f.At(x, y), TransparentKey);
            QCOMPARE(f.Shown(20, 20), f.Shown(0, 0));
        }
    }
};

QTEST_MAIN(GridPaintingTest)
#include "test_grid_painting.moc"
