/*
 * Drives the main window as a user would and checks what it then shows: the layout at given sizes,
 * the colour readout under the pointer, the menus, undo, the question before closing and the file
 * named at startup. Each window test makes its own window, so no state passes from one to the
 * next. Tests that measure geometry first show the window and wait until it is exposed, then
 * resize it and let the pending events run. Results are read from child widgets found by object
 * name, from the editor's document and selection, and from the pixels of the grid's buffer.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/main_window/command_line.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"

using gc::ui::MainWindow;
namespace commands = gc::ui::commands;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

// Qt Test runs the private slots as tests, which is why the helpers stand under plain private. A
// slot whose name ends in _data is not a test itself: it fills the rows with which the slot of the
// same name is run, once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // Shows the window restored, with its client area (below the menu bar) w by h.
    static void ShowWithInnerSize(MainWindow& window, int w, int h) {
        window.showNormal();
        // The frame and the final layout are known only once the window is on screen, so the
        // resize has to wait for this.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SetInnerSize(window, w, h);
    }
    static void SetInnerSize(MainWindow& window, int w, int h) {
        // resize() takes the size of the whole window with its menu bar, so what the window has
        // beyond its central widget is added to the wanted size. The comparison at the end catches
        // a resize that was refused or changed that difference.
        const QSize extra = window.size() - window.centralWidget()->size();
        window.resize(w + extra.width(), h + extra.height());
        QCoreApplication::processEvents();
        QCOMPARE(window.centralWidget()->size(), QSize(w, h));
    }
    // Depends on the object names the window gives its children; findChild gives null for a name
    // that no child has.
    static QWidget* Child(MainWindow& window, const char* name) {
        return window.findChild<QWidget*>(QString::fromLatin1(name));
    }
    static QString Status(MainWindow& window) {
        return window.findChild<QLabel*>(QStringLiteral("lblStatus"))->text();
    }
    // Moves the pointer (no button) to pos in the client area's coordinates.
    static void MoveTo(MainWindow& window, QPoint pos) {
        // Sent to the native window and not to a widget, so that Qt itself finds the widget under
        // the pointer. mapTo adds the offset of the client area, which starts below the menu bar.
        QTest::mouseMove(window.windowHandle(), window.centralWidget()->mapTo(&window, pos));
        QCoreApplication::processEvents();
    }

  private slots:
    void LayoutFollowsTheInnerSize_data() {
        QTest::addColumn<QSize>("inner");
        QTest::addColumn<int>("side");
        // The side is the largest multiple of 32 that fits, so that each image pixel is a whole
        // number of screen pixels. Here 600 less the 69 of the two bottom strips is 531, which
        // holds 16 * 32 = 512; 480 - 69 = 411 holds 12 * 32 = 384. In the last row the width
        // decides: 700 - 64 for the tool column is 636, which holds 19 * 32 = 608.
        QTest::newRow("800x600: limited by height") << QSize(800, 600) << 512;
        QTest::newRow("640x480") << QSize(640, 480) << 384;
        QTest::newRow("700x1000: limited by width") << QSize(700, 1000) << 608;
    }
    void LayoutFollowsTheInnerSize() {
        QFETCH(QSize, inner);
        QFETCH(int, side);
        TestWindow window;
        ShowWithInnerSize(window, inner.width(), inner.height());
        QCOMPARE(Child(window, "picIcon")->geometry(), QRect(64, 2, side, side));
        // The preview and the grip are placed from the width with the window's frame, not from the
        // client area's. The preview is 36 wide, its 32 pixel picture and a border of 2 on either
        // side, and has 15 to its right.
        const int outer = window.frameGeometry().width();
        QCOMPARE(Child(window, "picSmallIcon")->geometry(), QRect(outer - 36 - 15, 8, 36, 36));
        QCOMPARE(Child(window, "picSmallIcon")->contentsRect().size(), QSize(32, 32));
        // 69 is the colour strip's 48 and the status bar's 21. At a height of 600 the tool column
        // ends at 531, where the colours begin, and the status bar runs from 579 to 600.
        QCOMPARE(Child(window, "picLeft")->geometry(), QRect(0, 0, 64, inner.height() - 69));
        QCOMPARE(Child(window, "picColors")->geometry(),
                 QRect(0, inner.height() - 69, inner.width(), 48));
        QCOMPARE(Child(window, "picStatus")->geometry(),
                 QRect(0, inner.height() - 21, inner.width(), 21));
        QWidget* grip = Child(window, "imgMaximize");
        QCOMPARE(grip->x(), outer - 12 - 12);
        QVERIFY(grip->isVisible());
        // The back buffer is the grid's size and shows the transparent Canvas.
        auto* grid = window.findChild<gc::ui::GridWidget*>();
        QCOMPARE(grid->DeviceSize(), QSize(side, side));
        QCOMPARE(grid->Shown().pixel(side - 1, side - 1), qRgb(255, 192, 128));
    }

    void MinimizingMovesNothingAndRestoringLaysOutAgain() {
        TestWindow window;
        ShowWithInnerSize(window, 800, 600);
        QWidget* icon = Child(window, "picIcon");
        QCOMPARE(icon->size(), QSize(512, 512));
        window.showMinimized();
        QCoreApplication::processEvents();
        QVERIFY(window.isMinimized());
        const QSize extra = window.size() - window.centralWidget()->size();
        // A resize while minimized must leave the grid at 512. Its new size is taken up only on
        // restoring, when 640 by 480 gives a side of 384.
        window.resize(QSize(640, 480) + extra);
        QCoreApplication::processEvents();
        QCOMPARE(icon->geometry(), QRect(64, 2, 512, 512));
        window.showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(icon->geometry(), QRect(64, 2, 384, 384));
    }

    void GripIsHiddenWhenMaximized() {
        TestWindow window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QVERIFY(window.isMaximized());
        QVERIFY(!Child(window, "imgMaximize")->isVisible());
    }

    void PreviewKeepsItsPlaceThroughRestoreResizeAndMaximize() {
        // Left edge = the outer width - 36 - 15, with the frame the window has
        // at the time (a window manager may change it after the resize).
        TestWindow window;
        QWidget* preview = Child(window, "picSmallIcon");
        // A lambda and not a value, because QTRY_COMPARE evaluates both sides again on each try:
        // the expected edge then follows a frame that the window manager changes while the test
        // waits.
        auto rule = [&] {
            const QMargins frame = window.windowHandle()->frameMargins();
            return window.width() + frame.left() + frame.right() - 36 - 15;
        };
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(preview->x(), rule());
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QTRY_COMPARE(preview->x(), rule());
        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QTRY_COMPARE(preview->x(), rule());
        window.resize(window.size() + QSize(120, 40));
        QTRY_COMPARE(preview->x(), rule());
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        QTRY_COMPARE(preview->x(), rule());
        QCOMPARE(preview->y(), 8);
    }

    void OuterSizeStaysAtLeast500By400() {
        TestWindow window;
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(200, 150);
        QCoreApplication::processEvents();
        QCOMPARE(window.frameGeometry().size(), QSize(500, 400));
        // resize() leaves the frame out while the limit of 500 by 400 includes it, so the frame is
        // taken off to ask for an outer size. 640 by 420 lies above the limit and must come
        // through unchanged.
        const QSize frame = window.frameGeometry().size() - window.size();
        window.resize(QSize(640, 420) - frame);
        QCoreApplication::processEvents();
        QCOMPARE(window.frameGeometry().size(), QSize(640, 420));
    }

    void ReadoutShowsWhatTheGridShows() {
        TestWindow window;
        ShowWithInnerSize(window, 800, 600);  // 16 screen pixels per image pixel
        gc::Editor& editor = window.editor();
        editor.document.canvas.SetPixel(2, 0, gc::raster::Rgb(255, 255, 255));
        editor.document.canvas.SetPixel(3, 0, gc::raster::Rgb(10, 20, 30));
        // A selection whose dotted outline starts inverted at its top-left corner.
        editor.selection.HasSelection = true;
        editor.selection.SelLeft = 4;
        editor.selection.SelTop = 4;
        editor.selection.SelRight = 8;
        editor.selection.SelBottom = 8;
        // The canvas and the selection were changed directly, not by a command, so the window has
        // to be told to draw them.
        window.RePaint();

        const QPoint grid = Child(window, "picIcon")->pos();
        MoveTo(window, grid + QPoint(8, 8));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));
        // With 16 screen pixels to an image pixel, x = 2 * 16 + 5 = 37 falls in column 37 / 16 = 2
        // and y = 3 in row 0. The next point, x = 63 and y = 15, is the last screen pixel of
        // column 3.
        MoveTo(window, grid + QPoint(2 * 16 + 5, 3));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 255 255"));
        MoveTo(window, grid + QPoint(3 * 16 + 15, 15));
        QCOMPARE(Status(window), QStringLiteral("RGB: 10 20 30"));
        MoveTo(window, grid + QPoint(64, 64));
        // Grid point 64, 64 is the top-left corner of image pixel 4, 4, where the outline starts.
        // Inverting 255 192 128 gives 0 63 127, so the readout takes the colour drawn on the
        // screen and not the one stored in the canvas.
        QCOMPARE(Status(window), QStringLiteral("RGB: 0 63 127"));
        MoveTo(window, grid + QPoint(65, 64));  // the gap between two dots
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));

        // Over the tool column and the colour strip the readout stays.
        MoveTo(window, QPoint(20, 100));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));
        // y = 551 lies in the colour strip, which runs from 531 to 579.
        MoveTo(window, QPoint(300, 600 - 69 + 20));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));
        // Over the grey background it is emptied.
        MoveTo(window, QPoint(700, 300));
        // The grid ends at x = 64 + 512 = 576 and the preview at y = 44, so 700, 300 has only the
        // background under it.
        QCOMPARE(Status(window), QString());

        // While the moving selection is drawn by its mover the outline is left out.
        editor.selection.MovingSelection = true;
        window.RePaint();
        // The pointer was last over the background, so this is a real move that makes the window
        // read the pixel again. The same point gave 0 63 127 while the outline was drawn.
        MoveTo(window, grid + QPoint(64, 64));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));
    }

    void ReadoutWaitsWhileOneButtonAlonePaints_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("reads");
        QTest::newRow("left alone") << int(Qt::LeftButton) << false;
        QTest::newRow("right alone") << int(Qt::RightButton) << false;
        QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << true;
        QTest::newRow("middle") << int(Qt::MiddleButton) << true;
    }
    void ReadoutWaitsWhileOneButtonAlonePaints() {
        QFETCH(int, buttons);
        QFETCH(bool, reads);
        TestWindow window;
        ShowWithInnerSize(window, 800, 600);
        auto* grid = window.findChild<gc::ui::GridWidget*>();
        // Built by hand to carry a set of held buttons without a press before it, so that only the
        // move is tested. A move event names no button of its own; the held ones go in the
        // argument after it. The label starts empty and stays so if nothing is read.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), grid->mapToGlobal(QPointF(20, 20)),
                         Qt::NoButton, Qt::MouseButtons(buttons), Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
        QCOMPARE(Status(window).isEmpty(), !reads);
    }

    void ReadoutRestsFromEscapeUntilTheNextPress() {
        TestWindow window;
        ShowWithInnerSize(window, 800, 600);
        auto* grid = window.findChild<gc::ui::GridWidget*>();
        QTest::keyClick(grid, Qt::Key_Escape);
        MoveTo(window, grid->pos() + QPoint(64, 64));
        QVERIFY(Status(window).isEmpty());
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(64, 64));
        // Image pixel 5, 5, not the clicked 4, 4, so that the expected colour does not depend on
        // what the click did to the picture.
        MoveTo(window, grid->pos() + QPoint(80, 80));
        QCOMPARE(Status(window), QStringLiteral("RGB: 255 192 128"));
    }

    void MenusMatchTheirTable() {
        struct Item {
            const char* name;
            QString caption;  // empty for a separator
            const char* shortcut;
        };
        // The order matters: a menu comes first, then its items, with a submenu's items directly
        // after its own entry. The walk below collects the names in the same order, and the two
        // lists are compared whole.
        const std::vector<Item> items = {
            {"mnuFilePop", "&File", ""},
            {"mnuFile_0", "&New", "Ctrl+N"},
            {"mnuFile_1", "&Open", "Ctrl+O"},
            {"mnuFile_2", "&Save", "Ctrl+S"},
            {"mnuFile_3", "Save as...", ""},
            {"mnuFile_4", "", ""},
            {"mnuFile_5", "Extract from file", ""},
            {"mnuFile_6", "Import picture", ""},
            {"mnuFile_7", "Export image", ""},
            {"mnuExport_0", "Cursor", ""},
            {"mnuExport_1", "Windows Bitmap", ""},
            {"mnuExport_2", "ZSoft PCX", ""},
            {"mnuExportSizes", "Icon with several sizes...", ""},
            {"mnuExportXCursor", "X cursor...", ""},
            {"mnuFile_8", "Create animated cursor", ""},
            {"mnuFile_9", "", ""},
            {"mnuFile_10", "&Print", "Ctrl+P"},
            {"mnuFile_11", "", ""},
            {"mnuFile_12", "1. ", ""},
            {"mnuFile_13", "2. ", ""},
            {"mnuFile_14", "3. ", ""},
            {"mnuFile_15", "4. ", ""},
            {"mnuFile_16", "", ""},
            {"mnuFile_17", "E&xit", ""},
            {"mnuEditPop", "&Edit", ""},
            {"mnuEdit_0", "&Undo", "Ctrl+Z"},
            {"mnuEditRedo", "&Redo", "Ctrl+Y"},
            {"mnuEdit_1", "", ""},
            {"mnuEdit_2", "Cut", "Ctrl+X"},
            {"mnuEdit_3", "Copy", "Ctrl+C"},
            {"mnuEdit_4", "Paste", "Ctrl+V"},
            {"mnuEditHistorySeparator", "", ""},
            {"mnuEditKeepHistory", "Keep undo history", ""},
            {"mnuEffectsPop", "E&ffects", ""},
            {"mnuEffects_0", "Resample", ""},
            {"mnuEffects_1", "Flip", ""},
            {"mnuFlip_0", "Horizontal", ""},
            {"mnuFlip_1", "Vertical", ""},
            {"mnuEffects_2", "Rotate", ""},
            {"mnuRotate_0", QString::fromUtf8("90° Clockwise"), ""},
            {"mnuRotate_1", QString::fromUtf8("90° Counterclockwise"), ""},
            {"mnuRotate_2", QString::fromUtf8("180°"), ""},
            {"mnuRotate_3", "Custom...", ""},
            {"mnuEffects_3", "Invert", ""},
            {"mnuEffects_4", "Earthquake", ""},
            {"mnuEffects_5", "Duotone", ""},
            {"mnuEffects_6", "Replace color", ""},
            {"mnuEffects_7", "Convert to", ""},
            {"mnuConvert_0", "Black/White (1bit)", ""},
            {"mnuConvert_1", "16 Colors (4bit)", ""},
            {"mnuConvert_2", "256 Colors (8bit)", ""},
            {"mnuEffects_8", "Pixelate", ""},
            {"mnuEffects_9", "Shaderect", ""},
            {"mnuHelpPop", "&Help", ""},
            {"mnuHelp_0", "Glyphcrafter on the &Web", ""},
            {"mnuHelp_1", "About", ""},
        };
        TestWindow window;
        // Walking the menus in order must meet exactly the table's items.
        QStringList walked;
        // A std::function, because a lambda held by auto could not call itself here. A submenu's
        // name is added by the call that walks it, not by the loop, so it appears once and before
        // its items.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            walked << menu->menuAction()->objectName();
            for (QAction* a : menu->actions()) {
                if (a->menu() != nullptr) {
                    walk(a->menu());
                } else {
                    walked << a->objectName();
                }
            }
        };
        for (QAction* top : window.menuBar()->actions()) walk(top->menu());
        QStringList expected;
        for (const Item& item : items) {
            QAction* action = window.MenuAction(QString::fromLatin1(item.name));
            QVERIFY2(action != nullptr, item.name);
            QCOMPARE(action->isSeparator(), item.caption.isEmpty());
            if (!item.caption.isEmpty()) QCOMPARE(action->text(), item.caption);
            // An empty string makes an empty key sequence, so this also fails for an item that has
            // a shortcut the table does not list.
            QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
            expected << QString::fromLatin1(item.name);
        }
        // A submenu's entry carries the array name of its parent menu.
        for (QString& name : walked) {
            if (name == "mnuExport") name = "mnuFile_7";
            if (name == "mnuFlip") name = "mnuEffects_1";
            if (name == "mnuRotate") name = "mnuEffects_2";
            if (name == "mnuConvert") name = "mnuEffects_7";
        }
        for (const char* sub : {"mnuFile_7", "mnuEffects_1", "mnuEffects_2", "mnuEffects_7"}) {
            QVERIFY(window.MenuAction(QString::fromLatin1(sub))->menu() != nullptr);
        }
        QCOMPARE(walked, expected);
        for (const char* menu : {"mnuFilePop", "mnuEditPop", "mnuEffectsPop", "mnuHelpPop",
                                 "mnuExport", "mnuFlip", "mnuRotate", "mnuConvert"}) {
            QVERIFY2(window.findChild<QMenu*>(QString::fromLatin1(menu)) != nullptr, menu);
        }
        QVERIFY(window.MenuAction(commands::kExit)->isEnabled());
        QVERIFY(!window.MenuAction(commands::kRecent1)->isEnabled());
    }

    // Every row of the window's table is an item of its name, caption and
    // shortcut that the menu bar reaches; the table itself is sound (every
    // item has a handler, no name twice).
    void EveryCommandIsAnItemTheMenuBarReaches() {
        TestWindow window;
        // A set, because the walk meets a submenu's action twice, as an entry of its parent and as
        // the menu's own action, and it must count once.
        QSet<QAction*> reachable;
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            reachable.insert(menu->menuAction());
            for (QAction* a : menu->actions()) {
                reachable.insert(a);
                if (a->menu() != nullptr) walk(a->menu());
            }
        };
        for (QAction* top : window.menuBar()->actions()) walk(top->menu());
        const std::vector<gc::ui::MenuRow> table = window.MenuTable();
        QCOMPARE(gc::ui::MenuTableProblems(table), QStringList());
        int rows = 0;
        std::function<void(const std::vector<gc::ui::MenuRow>&)> check =
            [&](const std::vector<gc::ui::MenuRow>& items) {
                for (const gc::ui::MenuRow& row : items) {
                    ++rows;
                    const gc::ui::Command& command = *row.command;
                    QAction* action = window.MenuAction(command);
                    QVERIFY2(action != nullptr, command.name);
                    QVERIFY2(reachable.contains(action), command.name);
                    QCOMPARE(action->isSeparator(), command.caption == nullptr);
                    // A separator has no caption, shortcut or menu to compare. Likewise an item
                    // without a menu ends here, and only submenus are descended into.
                    if (command.caption == nullptr) continue;
                    QCOMPARE(action->text(), QString::fromUtf16(command.caption));
                    QCOMPARE(action->shortcut(),
                             QKeySequence(QString::fromLatin1(command.shortcut)));
                    QCOMPARE(action->menu() != nullptr, command.menu != nullptr);
                    if (command.menu == nullptr) continue;
                    QCOMPARE(action->menu()->objectName(), QString::fromLatin1(command.menu));
                    check(row.items);
                }
            };
        check(table);
        // The loop shows that the rows are in the menus; equal counts show the reverse, that the
        // menus hold nothing the table lacks. This works only because no name is there twice,
        // which was checked above.
        QCOMPARE(rows, reachable.size());
    }

    // The menu bar built from a table runs each item's handler on its trigger
    // and a menu's as it drops down.
    void ItemsRunTheirHandlers() {
        // The fields are name, caption, shortcut and the name of the menu it opens. The rows below
        // keep pointers to these commands, and static storage keeps the pointers valid for as long
        // as they are used.
        static constexpr gc::ui::Command menu{"mnuTestPop", u"Test", nullptr, "mnuTestPop"};
        static constexpr gc::ui::Command sub{"mnuTest_1", u"Sub", nullptr, "mnuSub"};
        static constexpr gc::ui::Command first{"mnuTest_0", u"First", "Ctrl+1"};
        static constexpr gc::ui::Command inner{"mnuSub_0", u"Inner"};
        QStringList ran;
        // A row is a command, its handler and the rows beneath it. The submenu has an empty
        // handler, which is allowed for a row that opens a menu, as the empty problem list
        // confirms.
        const std::vector<gc::ui::MenuRow> table = {
            {&menu,
             [&] { ran << "menu"; },
             {{&first, [&] { ran << "first"; }}, {&sub, {}, {{&inner, [&] { ran << "inner"; }}}}}},
        };
        QCOMPARE(gc::ui::MenuTableProblems(table), QStringList());
        QMenuBar bar;
        gc::ui::BuildMenuBar(&bar, table);
        // Triggered in another order than the table's, so that the list in ran can only come from
        // the calls themselves.
        bar.findChild<QAction*>("mnuSub_0")->trigger();
        bar.findChild<QAction*>("mnuTest_0")->trigger();
        // Emitted by hand to run the menu's handler without opening a popup on the screen.
        emit bar.findChild<QMenu*>("mnuTestPop")->aboutToShow();
        QCOMPARE(ran, QStringList({"inner", "first", "menu"}));
        QCOMPARE(bar.findChild<QAction*>("mnuTest_0")->shortcut(), QKeySequence("Ctrl+1"));
        QCOMPARE(bar.findChild<QAction*>("mnuTest_1")->menu()->objectName(), QString("mnuSub"));
    }

    void TableProblemsAreNamed() {
        static constexpr gc::ui::Command menu{"mnuTestPop", u"Test", nullptr, "mnuTestPop"};
        static constexpr gc::ui::Command item{"mnuTest_0", u"Item"};
        static constexpr gc::ui::Command empty{"mnuTest_1", u"Empty", nullptr, "mnuEmpty"};
        static constexpr gc::ui::Command rule{"mnuTest_2", nullptr};
        // One table with five faults. item has no handler in its first row, comes back under the
        // separator rule, and stands at the top level though it opens no menu; empty names a menu
        // but has no rows. The top-level fault is expected first although its row is last, and
        // item, present in three rows, is reported as repeated only once.
        const std::vector<gc::ui::MenuRow> table = {
            {&menu, {}, {{&item}, {&empty}, {&rule, {}, {{&item, [] {}}}}}},
            {&item, [] {}},
        };
        QCOMPARE(gc::ui::MenuTableProblems(table),
                 QStringList({"mnuTest_0 stands in the menu bar but opens no menu",
                              "mnuTest_0 has no handler", "mnuTest_1 opens a menu without items",
                              "mnuTest_2 is a separator that opens a menu",
                              "mnuTest_0 is in the menus twice"}));
    }

    void UndoFollowsTheStoredStateAndRestoresIt() {
        TestWindow window;
        ShowWithInnerSize(window, 640, 480);
        gc::Editor& editor = window.editor();
        QAction* undo = window.MenuAction(commands::kUndo);
        QVERIFY(!undo->isEnabled());

        // A command that takes the undo snapshot and paints one pixel blue.
        window.edits().Apply(gc::kWholeCanvas, gc::UndoStep::Take,
                             [](gc::Canvas& canvas, const gc::raster::Rect&) {
                                 canvas.SetPixel(0, 0, gc::raster::Rgb(0, 0, 255));
                             });
        QVERIFY(undo->isEnabled());
        QVERIFY(editor.document.Modified);
        auto* grid = window.findChild<gc::ui::GridWidget*>();
        // At 640 by 480 the side is 384, or 12 screen pixels to an image pixel, so the shown pixel
        // 5, 5 belongs to image pixel 0, 0, the one just painted.
        QCOMPARE(grid->Shown().pixel(5, 5), qRgb(0, 0, 255));

        undo->trigger();
        QCOMPARE(editor.document.canvas, gc::MakeCanvas());
        QCOMPARE(grid->Shown().pixel(5, 5), qRgb(255, 192, 128));  // repainted
        QVERIFY(!undo->isEnabled());
        QVERIFY(editor.document.Modified);  // the picture changed again
        undo->trigger();                    // nothing stored: nothing happens
        QCOMPARE(editor.document.canvas, gc::MakeCanvas());
    }

    void ExitAsksBeforeClosing() {
        gc::ui::ScriptedPrompter prompter;
        TestWindow window(prompter);
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.editor().document.Modified = true;
        // The answers are used in order, one for each question. Cancel must leave the window open,
        // with the document still modified, so that the second Exit asks again; No then closes it.
        prompter.messageAnswers = {gc::ui::MessageAnswer::Cancel, gc::ui::MessageAnswer::No};
        window.MenuAction(commands::kExit)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Do you want to save changes ?"));
        QVERIFY(window.isVisible());
        window.MenuAction(commands::kExit)->trigger();
        QCOMPARE(prompter.questions.size(), 2);
        QVERIFY(!window.isVisible());
    }

    void CommandLineIsTheArgumentsJoinedBySpaces_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("path");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one") << QStringList{"/tmp/a.ico"} << "/tmp/a.ico";
        QTest::newRow("split by the shell")
            << QStringList{"/tmp/my", "icon.ico"} << "/tmp/my icon.ico";
        QTest::newRow("options are file names") << QStringList{"-platform", "x"} << "-platform x";
        QTest::newRow("quotes kept") << QStringList{"\"q.ico\""} << "\"q.ico\"";
        // The empty last argument still gets its joining space, hence the one at the end of the
        // path.
        QTest::newRow("inner spaces kept") << QStringList{"a  b", ""} << "a  b ";
        QTest::newRow("non-ASCII")
            << QStringList{QString::fromUtf8("ïcône.ico")} << QString::fromUtf8("ïcône.ico");
    }
    void CommandLineIsTheArgumentsJoinedBySpaces() {
        QFETCH(QStringList, args);
        QFETCH(QString, path);
        // The first entry stands for the program's name, which is not part of the path: with no
        // arguments the count is 1 and the result is empty.
        std::vector<QByteArray> bytes{"glyphcrafter"};
        for (const QString& a : args) bytes.push_back(a.toLocal8Bit());
        std::vector<const char*> argv;
        // argv points into the byte arrays, so it is filled only after the last of them is in
        // place, and bytes must live until the call is over.
        for (const QByteArray& b : bytes) argv.push_back(b.constData());
        QCOMPARE(gc::ui::JoinCommandLine(int(argv.size()), argv.data()), path);
    }

    void StartupOpensTheCommandLineFile() {
        const QString path = QStringLiteral(GC_FIXTURES_DIR "/std24.ico");
        TestWindow window(path);
        QCOMPARE(gc::ui::testing::ShownTitle(window), path + " - Glyphcrafter");
        QCOMPARE(window.editor().document.CurrentFileName, path.toStdString());
        QVERIFY(window.editor().document.canvas != gc::MakeCanvas());
        // The grid shows the opened picture.
        window.showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SetInnerSize(window, 640, 480);
        auto* grid = window.findChild<gc::ui::GridWidget*>();
        // The far corner of both: with a side of 384 the last shown pixel is 383, and 383 / 12 =
        // 31 is the canvas's last column and row.
        const gc::raster::Colour c = window.editor().document.canvas.GetPixel(31, 31);
        QCOMPARE(grid->Shown().pixel(383, 383),
                 qRgb(gc::raster::RedOf(c), gc::raster::GreenOf(c), gc::raster::BlueOf(c)));

        // A file that cannot be opened leaves the window as if none had been named: a blank
        // picture and a title without a path.
        TestWindow missing(QStringLiteral("/no/such/file.ico"));
        QCOMPARE(gc::ui::testing::ShownTitle(missing), QStringLiteral("Glyphcrafter"));
        QCOMPARE(missing.editor().document.canvas, gc::MakeCanvas());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
