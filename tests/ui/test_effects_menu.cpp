// The Effects menu in the main window: every item enabled and carried out
// through the edit path (the picture changes as the effect's core function
// says, Undo takes it back, the save question follows), the refused input
// boxes that change nothing, and the three dialogs' OK and Cancel.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "core/effects/duotone.h"
#include "core/effects/earthquake.h"
#include "core/effects/resample.h"
#include "core/effects/rotation.h"
#include "core/effects/simple_effects.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "effects_sample.h"
#include "ui/effects/effects_commands.h"
#include "ui/file/file_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/surface_image.h"

using namespace gc;
using namespace gc::ui;

namespace {

using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;
using test::EffectsSample;
using test::kWhole;

// Drives the Effects menu through a test window: each test triggers an item by its object name and
// compares the canvas with what the core effect function makes of a copy taken beforehand. The
// table-driven tests carry that expectation as an Expect closure, so one body serves many effects.
// A Fixture owns the window and puts a sample picture in it, while a scripted prompter answers the
// input boxes and the save question and records what was asked. Answers, colours and the selection
// have to be set before trigger(), because the command runs to its end inside that call.
void Select(Editor& editor, const raster::Rect& cells) {
    editor.selection.HasSelection = true;
    editor.selection.SelLeft = cells.left;
    editor.selection.SelTop = cells.top;
    editor.selection.SelRight = cells.right;
    editor.selection.SelBottom = cells.bottom;
}

// Runs action while a modal dialog opens, then clicks the dialog's button.
void WithDialog(const std::function<void()>& action, const char* button,
                const std::function<void(QWidget*)>& before = nullptr) {
    // The timer has to be queued before the action, because the action does not return until the
    // modal dialog closes; the dialog's own event loop fires it. Capturing by copy keeps button
    // and before valid even if no dialog opens and the timer only fires after this function has
    // returned.
    QTimer::singleShot(0, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        // qFatal ends the whole run, since a QVERIFY here would only return from the lambda and
        // leave an open dialog waiting for a click.
        if (!dialog) qFatal("no dialog");
        if (before) before(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    action();
}

}  // namespace

class EffectsMenuTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared before editor, which is initialised from it; members are initialised in the
        // order of their declaration.
        TestWindow window;
        Editor& editor = window.editor();
        Canvas& canvas() { return editor.document.canvas; }
        // The sample is put straight into the document, not through the edit path, so a test
        // starts with Undo disabled.
        explicit Fixture(Prompter& prompter = NoQuestions()) : window(prompter) {
            editor.document.canvas = EffectsSample();
        }
        QAction* Item(const char* name) { return window.MenuAction(name); }
        bool UndoEnabled() { return Item("mnuEdit_0")->isEnabled(); }
    };

  private slots:
    void everyItemIsEnabledAndSubmenusFollowTheirItems() {
        TestWindow window;
        QStringList names;
        for (int i = 0; i < 10; ++i) names << QString("mnuEffects_%1").arg(i);
        for (int i = 0; i < 2; ++i) names << QString("mnuFlip_%1").arg(i);
        for (int i = 0; i < 4; ++i) names << QString("mnuRotate_%1").arg(i);
        for (int i = 0; i < 3; ++i) names << QString("mnuConvert_%1").arg(i);
        for (const QString& name : names) {
            // The pointer is checked first because a missing item would otherwise be dereferenced
            // on the next line.
            QVERIFY2(window.MenuAction(name), qPrintable(name));
            QVERIFY2(window.MenuAction(name)->isEnabled(), qPrintable(name));
        }
        QCOMPARE(window.MenuAction(commands::kRotateClockwise)->text(), QString("90° Clockwise"));

        // A submenu whose items are all disabled is disabled itself, and comes
        // back with its first enabled item.
        auto* rotate = window.findChild<QMenu*>("mnuRotate");
        for (QAction* item : rotate->actions()) item->setEnabled(false);
        QVERIFY(!rotate->menuAction()->isEnabled());
        window.MenuAction(commands::kRotate180)->setEnabled(true);
        QVERIFY(rotate->menuAction()->isEnabled());
        // Compares each submenu with its items as they stand, so it holds for both enabled and
        // disabled ones. mnuRotate is the mixed case here: one item of it was enabled again and
        // the others were left disabled.
        for (const char* name : {"mnuExport", "mnuFlip", "mnuRotate", "mnuConvert"}) {
            const auto* menu = window.findChild<QMenu*>(name);
            bool any = false;
            for (const QAction* item : menu->actions()) any = any || item->isEnabled();
            QCOMPARE(menu->menuAction()->isEnabled(), any);
        }
    }

    void eachEffectChangesThePictureTakesAnUndoStepAndIsAskedAbout_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("selected");
        const raster::Rect sel{3, 4, 20, 9};
        using Expect = std::function<Canvas(Canvas)>;
        // The test body repeats this alias with the same type, because QFETCH checks the type
        // asked for against the column's.
        QTest::addColumn<Expect>("expect");
        // Turns an effect that works in place into a function from the old picture to the new one.
        // The closure gets its own copy, so the caller's "before" stays intact for the later
        // checks.
        const auto whole = [](void (*f)(Canvas&)) {
            return Expect([f](Canvas c) {
                f(c);
                return c;
            });
        };
        // Rows with selected set to true but an effect on the whole canvas show that a selection
        // does not limit that effect. This goes for the horizontal flip, the fixed rotations and
        // the depth conversions.
        QTest::newRow("flip horizontal") << "mnuFlip_0" << true << whole(FlipHorizontal);
        QTest::newRow("flip vertical") << "mnuFlip_1" << false << whole(FlipVertical);
        // The item numbers do not follow the angles: item 1 is 270 degrees and item 2 is 180. The
        // init-capture of angle is there because structured bindings cannot be captured by name
        // before C++20.
        for (const auto& [row, index, angle] : {std::tuple{"rotate 90", "mnuRotate_0", 90},
                                                {"rotate 270", "mnuRotate_1", 270},
                                                {"rotate 180", "mnuRotate_2", 180}})
            QTest::newRow(row) << index << true << Expect([angle = angle](Canvas c) {
                RotateFixed(c, angle);
                return c;
            });
        // These effects do respect the selection: the row ending in 0 expects a change over
        // kWhole, the row ending in 1 only inside sel.
        for (const bool selected : {false, true}) {
            const raster::Rect area = selected ? sel : kWhole;
            QTest::addRow("invert %d", selected)
                << "mnuEffects_3" << selected << Expect([area](Canvas c) {
                       InvertColours(c, area);
                       return c;
                   });
            QTest::addRow("replace %d", selected)
                << "mnuEffects_6" << selected << Expect([area](Canvas c) {
                       // The two colours must be the ones the test body sets as LeftColour and
                       // RightColour.
                       ReplaceColor(c, area, TransparentKey, 0x00FF00);
                       return c;
                   });
            QTest::addRow("shaderect %d", selected)
                << "mnuEffects_9" << selected << Expect([area](Canvas c) {
                       // The highlight colour is read when the closure runs, so the expectation
                       // follows whatever palette the application has at that moment.
                       const Colour h =
                           QColorToColour(QApplication::palette().color(QPalette::Highlight));
                       ShadeRect(c, area.left, area.top, area.Width(), area.Height(),
                                 TransparentKey, h);
                       return c;
                   });
        }
        for (const auto& [row, index, depth] : {std::tuple{"1 bit", "mnuConvert_0", 1},
                                                {"4 bits", "mnuConvert_1", 4},
                                                {"8 bits", "mnuConvert_2", 8}})
            QTest::newRow(row) << index << true << Expect([depth = depth](Canvas c) {
                ConvertTo(c, depth);
                return c;
            });
    }
    void eachEffectChangesThePictureTakesAnUndoStepAndIsAskedAbout() {
        QFETCH(QString, item);
        QFETCH(bool, selected);
        using Expect = std::function<Canvas(Canvas)>;
        QFETCH(Expect, expect);
        ScriptedPrompter prompter;
        Fixture f(prompter);
        f.editor.LeftColour = TransparentKey;
        f.editor.RightColour = 0x00FF00;
        // Must be the same rectangle as sel in the data function, or the expected area would
        // differ from the selected one.
        if (selected) Select(f.editor, {3, 4, 20, 9});
        const Canvas before = f.canvas();
        QVERIFY(!f.UndoEnabled());

        f.Item(qPrintable(item))->trigger();
        QCOMPARE(f.canvas(), expect(before));
        // Guards against an empty success: if the effect left the sample as it was, the comparison
        // above could pass without anything having been done.
        QVERIFY(f.canvas() != before);
        QVERIFY(f.editor.document.Modified);
        QCOMPARE(f.editor.selection.HasSelection, selected);  // no effect here drops it

        // The change is asked about before it could be lost.
        prompter.messageAnswers = {MessageAnswer::Cancel};
        QCOMPARE(f.window.fileCommands().PromptSaveChanges(), FileCommands::kAbandon);
        // The prompter records every question, so a count of one also shows that the effect itself
        // asked nothing.
        QCOMPARE(prompter.questions.size(), 1);

        QVERIFY(f.UndoEnabled());
        f.Item("mnuEdit_0")->trigger();
        QCOMPARE(f.canvas(), before);
    }

    void pixelateAsksAndRefusesWhatGivesNoBlockSize() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        const Canvas before = f.canvas();
        // Each answer is used up by one trigger. 0.4 is a valid number but rounds to 0, and the
        // null QString stands for Cancel.
        prompter.textAnswers = {"0.4", "abc", QString(), "-1"};
        for (int i = 0; i < 4; ++i) f.Item("mnuEffects_8")->trigger();
        // Four triggers and four questions: a refused input is neither asked for again nor
        // followed by a message.
        QCOMPARE(prompter.questions.size(), 4);
        QCOMPARE(prompter.questions[0].kind, QString("text"));
        QCOMPARE(prompter.questions[0].text, QString("Please enter the intensity :"));
        QCOMPARE(f.canvas(), before);
        QVERIFY(!f.UndoEnabled());
        QVERIFY(!f.editor.document.Modified);

        // 3.5 is expected to act as a block size of 4, so the fraction is rounded and not cut off.
        prompter.textAnswers = {"3.5"};
        f.Item("mnuEffects_8")->trigger();
        Canvas expected = before;
        PixelateRect(expected, 32, 32, 4, expected);
        QCOMPARE(f.canvas(), expected);
        QVERIFY(f.UndoEnabled());
        QVERIFY(f.editor.document.Modified);
    }

    void customRotationTakesItsUndoStepOnlyForAUsableAngle() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        const Canvas original = f.canvas();
        // The flip leaves one known step to undo. If a refused angle took a step of its own, the
        // Undo below would bring back the flipped picture instead of the original.
        f.Item("mnuFlip_1")->trigger();
        const Canvas flipped = f.canvas();
        // Cancel, no number, zero and a number too large to be finite: nothing
        // changes, and Undo still goes back to before the flip.
        prompter.textAnswers = {QString(), "abc", "0", QString(400, '9')};
        for (int i = 0; i < 4; ++i) f.Item("mnuRotate_3")->trigger();
        QCOMPARE(prompter.questions.size(), 4);
        QCOMPARE(prompter.questions[0].text, QString("Enter an angle to rotate with (degrees) :"));
        QCOMPARE(f.canvas(), flipped);
        f.Item("mnuEdit_0")->trigger();
        QCOMPARE(f.canvas(), original);

        f.editor.RightColour = 0x123456;
        // Cleared by hand so that the later check on Modified can only be met by the rotation, not
        // by the earlier flip.
        f.editor.document.Modified = false;
        prompter.textAnswers = {"30"};
        f.Item("mnuRotate_3")->trigger();
        Canvas expected = original;
        RotateByAngle(expected, 30, 0x123456);
        QCOMPARE(f.canvas(), expected);
        QVERIFY(f.editor.document.Modified);
        f.Item("mnuEdit_0")->trigger();
        QCOMPARE(f.canvas(), original);
    }

    void dialogsApplyTheirPreviewOnOkAndNothingOnCancel_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("box");  // a box to type into before OK, or empty
        QTest::addColumn<QString>("typed");
        using Expect = std::function<raster::Surface(const Canvas&, const raster::Rect&)>;
        QTest::addColumn<Expect>("expect");
        QTest::newRow("earthquake") << "mnuEffects_4"
                                    << "txtIntense"
                                    << "5" << Expect([](const Canvas& c, const raster::Rect& r) {
                                           // The 5 repeats the typed text. The last argument has
                                           // to agree with the state the dialog opens in, as the
                                           // test changes nothing but the text box.
                                           return EarthquakeResult(c, r, 5, true);
                                       });
        QTest::newRow("duotone") << "mnuEffects_5"
                                 << ""
                                 << "" << Expect([](const Canvas& c, const raster::Rect& r) {
                                        return DuotoneResult(c, r, kDefaultDuotoneColour);
                                    });
        QTest::newRow("resample")
            << "mnuEffects_0"
            << "txtNewWidth"
            << "-10" << Expect([](const Canvas& c, const raster::Rect& r) {
                   // A negative width is taken as it is, and the height stays that of the
                   // selection although only the width was typed.
                   return ResampleResult(c, r, {r.left, r.top, -10, r.Height()});
               });
    }
    void dialogsApplyTheirPreviewOnOkAndNothingOnCancel() {
        QFETCH(QString, item);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        using Expect = std::function<raster::Surface(const Canvas&, const raster::Rect&)>;
        QFETCH(Expect, expect);
        ScriptedPrompter prompter;
        Fixture f(prompter);
        const raster::Rect sel{4, 5, 24, 20};
        Select(f.editor, sel);
        const Canvas before = f.canvas();

        // Cancel comes first on the same fixture, so the checks after it also prove that the OK
        // run starts from the untouched picture, with the selection still in place.
        WithDialog([&] { f.Item(qPrintable(item))->trigger(); }, "cmdCancel");
        QCOMPARE(f.canvas(), before);
        QVERIFY(f.editor.selection.HasSelection);
        QVERIFY(!f.UndoEnabled());
        QVERIFY(!f.editor.document.Modified);

        WithDialog([&] { f.Item(qPrintable(item))->trigger(); }, "cmdOK",
                   [&](QWidget* dialog) {
                       // Runs while the dialog is open and before the click on OK, so the typed
                       // value is already in the box when the dialog is accepted.
                       if (!box.isEmpty()) dialog->findChild<QLineEdit*>(box)->setText(typed);
                   });
        QCOMPARE(f.canvas(), expect(before, sel));
        // Unlike the direct effects above, which keep the selection, an accepted dialog drops it.
        QVERIFY(!f.editor.selection.HasSelection);
        QVERIFY(f.editor.document.Modified);
        // No answer is scripted here, and the question still ends as abandoned. The count of one
        // below covers both dialog runs, so neither of them asked anything through the prompter.
        QCOMPARE(f.window.fileCommands().PromptSaveChanges(), FileCommands::kAbandon);
        QCOMPARE(prompter.questions.size(), 1);
        f.Item("mnuEdit_0")->trigger();
        QCOMPARE(f.canvas(), before);
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(EffectsMenuTest)
#include "test_effects_menu.moc"
