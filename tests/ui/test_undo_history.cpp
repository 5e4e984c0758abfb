// Undo and Redo in the window: the Edit menu's items and shortcuts, the
// one-step undo by default, and the history once "Keep undo history" is on,
// remembered between runs.
#include <QAction>
#include <QMenu>
#include <QtTest>

#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/edit/edit_commands.h"
#include "ui/main_window/commands.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/registry.h"
#include "ui/tools/tool_palette.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

constexpr Colour kBlack = 0x000000;

struct Fixture : WindowFixture {
    explicit Fixture(Prompter& prompter) : WindowFixture(prompter) {
        window.drawingTools().Palette()->ChooseToolIndex(static_cast<int>(ToolKind::ToolPencil));
    }

    QAction* Item(const Command& command) { return window.MenuAction(command); }
    // A pencil click on image cell (cx, 0) in the left colour, black.
    void Stroke(int cx) {
        GridWidget* grid = window.grid();
        const int s = grid->width() / 32;
        const QPoint at(cx * s + s / 2, s / 2);
        QTest::mousePress(grid, Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid, Qt::LeftButton, {}, at);
    }
    bool Painted(int cx) { return editor().document.canvas.GetPixel(cx, 0) == kBlack; }
    // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z as the user presses them on the grid.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(window.grid(), key, modifiers);
    }
    void TurnHistory(bool on) {
        QAction* keep = Item(commands::kKeepHistory);
        if (keep->isChecked() != on) keep->trigger();
    }
};

}  // namespace

class UndoHistoryTest : public QObject {
    Q_OBJECT

  private slots:
    void TheEditMenuOffersUndoRedoAndTheSetting() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        QMenu* edit = f.window.findChild<QMenu*>(QStringLiteral("mnuEditPop"));
        QStringList names;
        for (QAction* a : edit->actions()) names << a->objectName();
        QCOMPARE(names,
                 QStringList({"mnuEdit_0", "mnuEditRedo", "mnuEdit_1", "mnuEdit_2", "mnuEdit_3",
                              "mnuEdit_4", "mnuEditHistorySeparator", "mnuEditKeepHistory"}));
        QCOMPARE(f.Item(commands::kUndo)->shortcut(), QKeySequence("Ctrl+Z"));
        QAction* redo = f.Item(commands::kRedo);
        QCOMPARE(redo->text(), QStringLiteral("&Redo"));
        QCOMPARE(redo->shortcuts(),
                 QList<QKeySequence>({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QVERIFY(f.Item(commands::kEditSeparatorHistory)->isSeparator());
        QAction* keep = f.Item(commands::kKeepHistory);
        QCOMPARE(keep->text(), QStringLiteral("Keep undo history"));
        QVERIFY(keep->isCheckable());
        QVERIFY(!keep->isChecked());
        QVERIFY(!redo->isVisible());  // shown only with the history
        f.TurnHistory(true);
        QVERIFY(redo->isVisible());
        QVERIFY(!redo->isEnabled());
    }

    // Off, Undo is the one step: two strokes, Ctrl+Z takes back the second
    // only, sets Modified and is then disabled; the Redo keys do nothing.
    void WithTheSettingOffUndoIsOneStep() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        QAction* undo = f.Item(commands::kUndo);
        QVERIFY(!undo->isEnabled());
        f.Stroke(1);
        f.Stroke(2);
        QVERIFY(undo->isEnabled());
        f.editor().document.Modified = false;
        f.Key(Qt::Key_Z);
        QVERIFY(f.Painted(1));
        QVERIFY(!f.Painted(2));
        QVERIFY(f.editor().document.Modified);
        QVERIFY(!undo->isEnabled());
        f.Key(Qt::Key_Z);
        QVERIFY(f.Painted(1));
        f.Key(Qt::Key_Y);
        f.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!f.Painted(2));
        // A picker click takes the snapshot too: Undo is enabled again.
        f.window.drawingTools().Palette()->ChooseToolIndex(static_cast<int>(ToolKind::ToolPicker));
        prompter.messageAnswers = {MessageAnswer::Ok};
        f.Stroke(5);
        QVERIFY(undo->isEnabled());
    }

    // On, Ctrl+Z steps back through every stroke to the picture opened, which
    // clears Modified so closing asks nothing; both Redo keys step forward.
    void WithTheSettingOnUndoAndRedoWalkTheHistory() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        f.TurnHistory(true);
        QAction* undo = f.Item(commands::kUndo);
        QAction* redo = f.Item(commands::kRedo);
        for (int cx = 1; cx <= 3; ++cx) f.Stroke(cx);
        for (int step = 0; step < 3; ++step) f.Key(Qt::Key_Z);
        for (int cx = 1; cx <= 3; ++cx) QVERIFY(!f.Painted(cx));
        QVERIFY(!f.editor().document.Modified);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        f.Key(Qt::Key_Y);
        QVERIFY(f.Painted(1));
        QVERIFY(f.editor().document.Modified);
        f.Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(f.Painted(2));
        QVERIFY(!f.Painted(3));
        // Back to the start again: the window closes without a question.
        f.Key(Qt::Key_Z);
        f.Key(Qt::Key_Z);
        QVERIFY(f.window.close());
        QVERIFY(prompter.questions.isEmpty());
    }

    // The setting is remembered: a new window starts with the history on.
    void TheSettingIsRemembered() {
        testing::FreshSettings settings;
        ScriptedPrompter prompter;
        {
            MainWindow first(prompter);
            QVERIFY(!first.editor().document.KeepsHistory());
            first.MenuAction(commands::kKeepHistory)->trigger();
            QCOMPARE(RegReadString(kEditSettingsKey, kKeepHistoryValue), QStringLiteral("1"));
        }
        MainWindow second(prompter);
        QVERIFY(second.MenuAction(commands::kKeepHistory)->isChecked());
        QVERIFY(second.MenuAction(commands::kRedo)->isVisible());
        QVERIFY(second.editor().document.KeepsHistory());
    }

    // Turned off, the state just behind stays as the one step.
    void TurningItOffKeepsOneStep() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        f.TurnHistory(true);
        for (int cx = 1; cx <= 3; ++cx) f.Stroke(cx);
        f.TurnHistory(false);
        QVERIFY(!f.Item(commands::kRedo)->isVisible());
        QVERIFY(f.Item(commands::kUndo)->isEnabled());
        f.Key(Qt::Key_Z);
        QVERIFY(f.Painted(2));
        QVERIFY(!f.Painted(3));
        QVERIFY(!f.Item(commands::kUndo)->isEnabled());
        QCOMPARE(RegReadString(kEditSettingsKey, kKeepHistoryValue), QStringLiteral("0"));
        f.editor().document.Modified = false;
    }
};

QTEST_MAIN(UndoHistoryTest)
#include "test_undo_history.moc"
