// The tool column in the real window: the twelve tool buttons, the option
// panels they show, the panels' hit tests and marks, and what choosing a tool
// does to the selection and the keyboard focus.
#include <QToolButton>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/tool_palette.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

// Five panels serve the twelve tools: three tools share picTool9, and the tools without a panel
// have no entry. VisiblePanels returns names in this order.
const char* const kPanelNames[] = {"picTool1", "picTool5", "picTool6", "picTool8", "picTool9"};

struct Fixture : WindowFixture {
    QToolButton* Button(int i) {
        return window.findChild<QToolButton*>(QString("optTool_%1").arg(i));
    }
    OptionPanelBox* Panel(const char* name) { return window.findChild<OptionPanelBox*>(name); }
    void ClickTool(int i) { QTest::mouseClick(Button(i), Qt::LeftButton); }
    // A press at (x, y) of a panel's inner 39 by 64 area.
    void PressPanel(const char* name, Qt::MouseButton b, int x, int y) {
        OptionPanelBox* panel = Panel(name);
        // The panel is 43 by 68 and its contents 39 by 64, so the contents' corner is added to
        // turn an inner point into a widget point. There is no release: the option has to change
        // on the press itself.
        QTest::mousePress(panel, b, {}, panel->contentsRect().topLeft() + QPoint(x, y));
    }
    QStringList VisiblePanels() {
        QStringList shown;
        // isVisible also needs the window itself to be shown, which WindowFixture does before a
        // test begins; in a hidden window the list would be empty whatever the tool.
        for (const char* name : kPanelNames)
            if (Panel(name)->isVisible()) shown << name;
        return shown;
    }
};

}  // namespace

class ToolPaletteTest : public QObject {
    Q_OBJECT

  private slots:
    void ButtonsAndPanelsAtStartUp() {
        Fixture f;
        for (int i = 0; i < 12; ++i) {
            QToolButton* b = f.Button(i);
            QVERIFY(b);
            QCOMPARE(b->parentWidget()->objectName(), QString("picLeft"));
            // Two columns 24 pixels apart, with rows 24 apart: button 5 is odd and in row 2, so it
            // sits at x 32, y 8 + 48 = 56. Being 25 pixels wide and high, neighbours overlap by
            // one pixel.
            QCOMPARE(b->geometry(), QRect(i % 2 == 0 ? 8 : 32, 8 + 24 * (i / 2), 25, 25));
            QCOMPARE(b->isChecked(), i == 0);
            QVERIFY(!b->icon().isNull());
        }
        QCOMPARE(f.VisiblePanels(), QStringList());
        for (const char* name : kPanelNames) {
            OptionPanelBox* panel = f.Panel(name);
            QCOMPARE(panel->geometry(), QRect(10, 168, 43, 68));
            QCOMPARE(panel->contentsRect().size(), QSize(39, 64));
            // The start-up press at 0,0 marked option 0 everywhere.
            QCOMPARE(panel->Mark(), std::optional<int>(0));
        }
    }

    void EachToolShowsItsPanel_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("panel");
        const char* panels[] = {"",         "picTool1", "",         "",
                                "",         "picTool5", "picTool6", "",
                                "picTool8", "picTool9", "picTool9", "picTool9"};
        for (int i = 0; i < 12; ++i)
            QTest::addRow("tool %d", i) << i << QString::fromLatin1(panels[i]);
    }
    void EachToolShowsItsPanel() {
        QFETCH(int, tool);
        QFETCH(QString, panel);
        Fixture f;
        // Tools 5 and 6 both have panels, so a panel is open before the tool under test is chosen.
        // A tool without a panel must then close it, and one with another panel must replace it.
        f.ClickTool(tool == 5 ? 6 : 5);  // start from another tool's panel
        f.ClickTool(tool);
        QCOMPARE(static_cast<int>(f.editor().options.CurrentTool), tool);
        QCOMPARE(f.VisiblePanels(), panel.isEmpty() ? QStringList() : QStringList{panel});
        for (int i = 0; i < 12; ++i) QCOMPARE(f.Button(i)->isChecked(), i == tool);
    }

    void ToolButtonsHandTheFocusToTheGrid() {
        Fixture f;
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        // Without this the grid might hold the focus already, and the check would pass whatever
        // the click did.
        f.Panel("picTool1")->setFocus();  // somewhere else first
        f.ClickTool(4);
        QTRY_VERIFY(f.window.grid()->hasFocus());
        QCOMPARE(f.Button(4)->focusPolicy(), Qt::NoFocus);
    }

    void PanelPressesSetOptions_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("expected");  // -1: unchanged (stays 0)
        QTest::newRow("eraser row 2")
            << 1 << "picTool1" << int(Qt::LeftButton) << QPoint(5, 40) << 2;
        QTest::newRow("eraser right button")
            << 1 << "picTool1" << int(Qt::RightButton) << QPoint(5, 60) << -1;
        // Brush boxes are numbered along the rows, three to a row: row 3, column 2 gives 3 * 3 + 2
        // = 11, and row 1, column 1 below gives 4.
        QTest::newRow("brush col 2 row 3")
            << 5 << "picTool5" << int(Qt::LeftButton) << QPoint(30, 50) << 11;
        QTest::newRow("brush col 1 row 1")
            << 5 << "picTool5" << int(Qt::LeftButton) << QPoint(13, 16) << 4;
        // This row and the next two pin down both dividing lines: x 19 and 20 fall in different
        // columns, y 32 and 33 in different rows. The options count as 2 * row + column.
        QTest::newRow("spray y 32 is top, x 19 left")
            << 6 << "picTool6" << int(Qt::LeftButton) << QPoint(19, 32) << 0;
        QTest::newRow("spray y 32 is top, x 20 right")
            << 6 << "picTool6" << int(Qt::LeftButton) << QPoint(20, 32) << 1;
        QTest::newRow("spray bottom half")
            << 6 << "picTool6" << int(Qt::LeftButton) << QPoint(2, 33) << 2;
        QTest::newRow("spray middle button")
            << 6 << "picTool6" << int(Qt::MiddleButton) << QPoint(2, 50) << -1;
        // The last pixel row of the 64 must still give the last option, 4, and not run on to 5.
        QTest::newRow("line bottom row")
            << 8 << "picTool8" << int(Qt::LeftButton) << QPoint(20, 63) << 4;
        QTest::newRow("fill style by right button")
            << 9 << "picTool9" << int(Qt::RightButton) << QPoint(20, 50) << 2;
        QTest::newRow("fill style middle row")
            << 11 << "picTool9" << int(Qt::LeftButton) << QPoint(20, 22) << 1;
    }
    void PanelPressesSetOptions() {
        QFETCH(int, tool);
        QFETCH(QString, panel);
        QFETCH(int, button);
        QFETCH(QPoint, at);
        QFETCH(int, expected);
        Fixture f;
        // The tool comes first because picTool9 serves three tools, and a press on it sets the
        // fill style of the current one.
        f.ClickTool(tool);
        const QByteArray name = panel.toLatin1();
        f.PressPanel(name.constData(), Qt::MouseButton(button), at.x(), at.y());
        Editor& e = f.editor();
        const int values[] = {e.options.EraserSize,        e.options.BrushShape,
                              e.options.SpraySize,         e.options.LineWidth,
                              e.options.RectFillStyle,     e.options.EllipseFillStyle,
                              e.options.RoundRectFillStyle};
        int value = 0;
        if (panel == "picTool1") value = values[0];
        if (panel == "picTool5") value = values[1];
        if (panel == "picTool6") value = values[2];
        if (panel == "picTool8") value = values[3];
        // The three fill styles stand in tool order from index 4, so tool 11 reads values[4 + 2],
        // RoundRectFillStyle. Reordering the array breaks this.
        if (panel == "picTool9") value = values[4 + (tool - 9)];
        // An ignored press must leave 0, the value a new window starts with. Those rows therefore
        // press well below option 0, at y 60 and y 50, where a press that did count would give
        // another value.
        const int want = expected < 0 ? 0 : expected;
        QCOMPARE(value, want);
        QCOMPARE(f.Panel(name.constData())->Mark(), std::optional<int>(want));
    }

    void MarkIsDrawnOverThePicture() {
        // The marked box is filled with ink and shows the picture in the panel
        // colour; the rest keeps the plain picture.
        Fixture f;
        f.ClickTool(8);
        OptionPanelBox* panel = f.Panel("picTool8");
        const QPoint origin = panel->contentsRect().topLeft();
        const QColor ink = panel->palette().color(QPalette::ButtonText);
        const QColor paper = panel->palette().color(QPalette::Button);
        auto shown = [&] { return panel->grab().toImage(); };
        QCOMPARE(shown().pixelColor(origin + QPoint(1, 1)), ink);
        QCOMPARE(shown().pixelColor(origin + QPoint(1, 30)), paper);
        // Five rows share 64 pixels, 12.8 each, so y 30 falls in row 2 and y 1 in row 0: the two
        // sampled pixels swap colours.
        f.PressPanel("picTool8", Qt::LeftButton, 10, 30);  // row 2
        QCOMPARE(shown().pixelColor(origin + QPoint(1, 1)), paper);
        QCOMPARE(shown().pixelColor(origin + QPoint(1, 30)), ink);
    }

    void EachShapeToolKeepsItsFillStyle() {
        Fixture f;
        f.ClickTool(9);
        f.PressPanel("picTool9", Qt::LeftButton, 20, 60);
        QCOMPARE(f.editor().options.RectFillStyle, 2);
        OptionPanelBox* panel = f.Panel("picTool9");
        const QPoint origin = panel->contentsRect().topLeft();
        const QColor ink = panel->palette().color(QPalette::ButtonText);
        QCOMPARE(panel->grab().toImage().pixelColor(origin + QPoint(1, 60)), ink);

        f.ClickTool(10);  // the mark moves to row 0
        QCOMPARE(panel->Mark(), std::optional<int>(0));
        QCOMPARE(panel->grab().toImage().pixelColor(origin + QPoint(1, 1)), ink);
        QVERIFY(panel->grab().toImage().pixelColor(origin + QPoint(1, 60)) != ink);
        // The panel is shared, so its mark has to be taken again from the chosen tool's own style:
        // the 2 set for tool 9 comes back, while EllipseFillStyle was left at 0.
        f.ClickTool(9);
        QCOMPARE(panel->Mark(), std::optional<int>(2));
        QCOMPARE(f.editor().options.EllipseFillStyle, 0);
    }

    void ChoosingAToolDropsTheSelection() {
        Fixture f;
        Editor& e = f.editor();
        // Writes the selection straight into the editor instead of dragging on the grid, so
        // RePaint is called to bring the outline into the picture.
        auto selectCells = [&] {
            e.selection.HasSelection = true;
            e.selection.SelLeft = e.selection.SelTop = 2;
            e.selection.SelRight = e.selection.SelBottom = 6;
            f.window.RePaint();
        };
        const QPoint corner(2 * 16, 2 * 16);  // on the outline, 16 grid pixels per cell
        const QRgb key = qRgb(255, 192, 128);
        selectCells();
        // First proves that the outline covers this pixel; otherwise the final comparison would
        // hold even if the outline had not been drawn.
        QVERIFY(f.window.grid()->Shown().pixel(corner) != key);
        f.ClickTool(0);  // the selection tool keeps it
        QVERIFY(e.selection.HasSelection);
        f.ClickTool(4);
        QVERIFY(!e.selection.HasSelection);
        // No RePaint comes before this, so choosing the tool has to redraw the grid as well as
        // clear HasSelection.
        QCOMPARE(f.window.grid()->Shown().pixel(corner), key);
    }
};

QTEST_MAIN(ToolPaletteTest)
#include "test_tools_palette.moc"
