// The Earthquake, Duotone and Resample dialogs: their controls and defaults,
// the preview after each change (always what OK applies), OK and Cancel.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/effects/duotone.h"
#include "core/effects/earthquake.h"
#include "core/effects/resample.h"
#include "doubles/scripted_prompter.h"
#include "effects_sample.h"
#include "ui/effects/duotone_dialog.h"
#include "ui/effects/earthquake_dialog.h"
#include "ui/effects/image_box.h"
#include "ui/effects/resample_dialog.h"
#include "ui/platform/surface_image.h"

using namespace gc;
using namespace gc::ui;

namespace {

using test::EffectsSample;
using test::kWhole;

// Drives the three effect dialogs directly, without a main window, and compares them with the core
// effect functions called with the same numbers. A test sets controls found by object name, then
// PreviewShows checks both the dialog's Result() and the picture it displays. CommonControls
// covers the parts the dialogs share. The keyboard test first needs ShowActive, because focus can
// be followed only in an active window. A Rect holds left, top, right and bottom, so {3, 5, 20,
// 12} is 17 wide and 7 high.
template <typename T>
T* Child(QWidget& dialog, const char* name) {
    T* child = dialog.findChild<T*>(name);
    // qFatal ends the whole run, so callers can use the returned pointer without a check. A child
    // with the right name but another type counts as not found too.
    if (!child) qFatal("no child %s", name);
    return child;
}

// The preview shows exactly the picture OK would apply.
bool PreviewShows(EffectDialog& dialog, const raster::Surface& expected) {
    // The box is looked up as a QFrame and then cast, so picSample has to be created as an
    // ImageBox; the cast itself does not check that.
    auto* sample = static_cast<ImageBox*>(Child<QFrame>(dialog, "picSample"));
    // Both halves are needed: the first covers what the caller would apply, the second what the
    // user sees, and either could fall behind after a change.
    return dialog.Result() == expected && sample->Image() == SurfaceToImage(expected);
}

// The whole text must match, including the space before the colon in labels such as "Original :".
bool HasLabel(QWidget& dialog, const QString& text) {
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text) return true;
    return false;
}

// A failed check returns from this helper only. The failure is recorded, but the calling test
// carries on with its next line.
void CommonControls(EffectDialog& dialog, const Canvas& canvas, const char* sampleLabel) {
    QVERIFY(HasLabel(dialog, "Original :"));
    QVERIFY(HasLabel(dialog, sampleLabel));
    auto* org = static_cast<ImageBox*>(Child<QFrame>(dialog, "picOrg"));
    // The original is compared with the full canvas, not just the selected rectangle.
    QCOMPARE(org->Image(), SurfaceToImage(canvas));
    QCOMPARE(org->contentsRect().size(), QSize(32, 32));
    QVERIFY(Child<QPushButton>(dialog, "cmdOK")->isDefault());
    QCOMPARE(Child<QPushButton>(dialog, "cmdOK")->text(), QString("OK"));
    QCOMPARE(Child<QPushButton>(dialog, "cmdCancel")->text(), QString("Cancel"));
}

// Shows dialog and waits until it has the focus.
bool ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    // Gives false if the window does not become active in time. Without an active window
    // focusWidget() may be null, so callers verify this before sending keys.
    return QTest::qWaitForWindowActive(&dialog);
}

// The widgets Tab visits from the focus, until it comes back round.
QStringList TabRound() {
    QStringList names;
    // The limit ends a round that never gets back to its start; the list of 12 names then fails
    // the comparison instead of looping for ever.
    for (int i = 0; i < 12; ++i) {
        names << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The name is noted before Tab is sent, so the starting widget is listed once. With four
        // stops, the fourth Tab lands on the first again and the loop ends with four names,
        // leaving the focus where it began.
        if (names.size() > 1 && QApplication::focusWidget()->objectName() == names.first()) break;
    }
    return names;
}

}  // namespace

class EffectDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // Changes one control at a time and checks the preview after each, so a control that fails to
    // refresh it is caught at its own step. The settings build up: the box unticked midway stays
    // unticked up to OK.
    void EarthquakeDefaultsPreviewAndButtons() {
        const Canvas canvas = EffectsSample();
        const raster::Rect rect{3, 5, 20, 12};
        EarthquakeDialog dialog(canvas, rect);
        QCOMPARE(dialog.objectName(), QString("frmEarthQuake"));
        QCOMPARE(dialog.windowTitle(), QString("EarthQuake"));
        CommonControls(dialog, canvas, "Earthquake :");
        QVERIFY(HasLabel(dialog, "Intensity:"));
        auto* intensity = Child<QLineEdit>(dialog, "txtIntense");
        auto* ends = Child<QCheckBox>(dialog, "chkEnds");
        QCOMPARE(intensity->text(), QString("3"));
        QCOMPARE(ends->text(), QString("Show ends"));
        QVERIFY(ends->isChecked());
        QVERIFY(PreviewShows(dialog, EarthquakeResult(canvas, rect, 3, true)));

        intensity->setText("5");
        QVERIFY(PreviewShows(dialog, EarthquakeResult(canvas, rect, 5, true)));
        // The click is aimed at the tick box near the left edge. The default point is the widget's
        // centre, which can fall beyond the end of the label, where a click does not toggle it.
        QTest::mouseClick(ends, Qt::LeftButton, {}, QPoint(4, ends->height() / 2));
        QVERIFY(!ends->isChecked());
        QVERIFY(PreviewShows(dialog, EarthquakeResult(canvas, rect, 5, false)));
        intensity->setText("400");  // clamped to the width
        // The limit is the width of the rectangle, not of the canvas: 20 - 3 = 17.
        QVERIFY(PreviewShows(dialog, EarthquakeResult(canvas, rect, 17, false)));
        intensity->setText("abc");
        // Text that is not a number leaves the picture unchanged; it does not keep the last valid
        // intensity.
        QVERIFY(PreviewShows(dialog, canvas));

        intensity->setText("2");
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The result can still be read after OK has closed the dialog, and it uses the last text
        // typed.
        QCOMPARE(dialog.Result(), EarthquakeResult(canvas, rect, 2, false));

        EarthquakeDialog cancelled(canvas, kWhole);
        QTest::mouseClick(Child<QPushButton>(cancelled, "cmdCancel"), Qt::LeftButton);
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    }

    // The chosen colour has to reach DuoColor(), the swatch and the preview, so all three are
    // checked at the start and after a choice.
    void DuotoneDefaultsColourButtonAndPreview() {
        const Canvas canvas = EffectsSample();
        const raster::Rect rect{10, 10, 20, 20};
        ScriptedPrompter prompter;
        DuotoneDialog dialog(canvas, rect, prompter);
        QCOMPARE(dialog.objectName(), QString("frmDuoTone"));
        QCOMPARE(dialog.windowTitle(), QString("DuoTone"));
        CommonControls(dialog, canvas, "Duotone :");
        QVERIFY(HasLabel(dialog, "Duotone color:"));
        QCOMPARE(Child<QPushButton>(dialog, "cmdColor")->text(), QString("..."));
        QCOMPARE(dialog.DuoColor(), Colour{0x0000FF});
        // The swatch shows its colour through the palette's Window role. 0x0000FF has red in the
        // low byte, so it equals QColor(255, 0, 0).
        QCOMPARE(Child<QFrame>(dialog, "picDuoColor")->palette().color(QPalette::Window),
                 QColor(255, 0, 0));
        QVERIFY(PreviewShows(dialog, DuotoneResult(canvas, rect, 0x0000FF)));

        // "..." opens the colour dialog; the swatch and the preview follow.
        prompter.colorAnswers = {QColor(0, 255, 0), QColor()};
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdColor"), Qt::LeftButton);
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(dialog.DuoColor(), Colour{0x00FF00});
        QCOMPARE(Child<QFrame>(dialog, "picDuoColor")->palette().color(QPalette::Window),
                 QColor(0, 255, 0));
        QVERIFY(PreviewShows(dialog, DuotoneResult(canvas, rect, 0x00FF00)));
        // Cancelling the colour dialog keeps the colour.
        QTest::mouseClick(Child<QPushButton>(dialog, "cmdColor"), Qt::LeftButton);
        QCOMPARE(dialog.DuoColor(), Colour{0x00FF00});

        QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result(), DuotoneResult(canvas, rect, 0x00FF00));
    }

    // A number typed at once goes into the first box; Tab runs through the
    // inputs, then OK and Cancel; Enter is OK from any button.
    void KeyboardFocusTabOrderAndEnter() {
        const Canvas canvas = EffectsSample();
        {
            EarthquakeDialog dialog(canvas, kWhole);
            QVERIFY(ShowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>(dialog, "txtIntense"));
            QTest::keyClicks(QApplication::focusWidget(), "7");
            // The text is "7" and not "37" or "73", so the default 3 was selected when the dialog
            // opened and typing replaced it.
            QCOMPARE(Child<QLineEdit>(dialog, "txtIntense")->text(), QString("7"));
            QCOMPARE(TabRound(), (QStringList{"txtIntense", "chkEnds", "cmdOK", "cmdCancel"}));
            Child<QPushButton>(dialog, "cmdCancel")->setFocus();
            // A focused button would normally take Enter itself, which here would mean Cancel.
            // Accepted shows that Enter goes to OK instead.
            QTest::keyClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::Key_Return);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // The tick box is still on because Tab only passed through it.
            QCOMPARE(dialog.Result(), EarthquakeResult(canvas, kWhole, 7, true));
        }
        {
            ResampleDialog dialog(canvas, raster::Rect{8, 8, 16, 16});
            QVERIFY(ShowActive(dialog));
            auto* width = Child<QLineEdit>(dialog, "txtNewWidth");
            QCOMPARE(QApplication::focusWidget(), width);
            // The selection runs from 8 to 16, so the width box starts at 8, already selected for
            // overtyping.
            QCOMPARE(width->selectedText(), QString("8"));
            QCOMPARE(TabRound(), (QStringList{"txtNewWidth", "txtNewHeight", "txtOffX", "txtOffY",
                                              "cmdOK", "cmdCancel"}));
        }
        {
            // Duotone opens on OK; after "..." and the colour dialog, Enter
            // is OK, not the colour dialog again.
            ScriptedPrompter prompter;
            prompter.colorAnswers = {QColor(0, 255, 0)};
            DuotoneDialog dialog(canvas, kWhole, prompter);
            QVERIFY(ShowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), Child<QPushButton>(dialog, "cmdOK"));
            auto* colour = Child<QPushButton>(dialog, "cmdColor");
            colour->setFocus();
            // Space still presses the focused button, so the keyboard can open the colour dialog
            // even though Enter does not.
            QTest::keyClick(colour, Qt::Key_Space);
            QCOMPARE(prompter.questions.size(), 1);
            QCOMPARE(QApplication::focusWidget(), colour);
            QTest::keyClick(colour, Qt::Key_Return);
            // The count must stay at 1: a second question would mean that Enter had pressed "..."
            // again.
            QCOMPARE(prompter.questions.size(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Result(), DuotoneResult(canvas, kWhole, 0x00FF00));
        }
    }

    // Covers a dialog without a selection, which works on the whole canvas, and then one that
    // takes its starting numbers from a selection.
    void ResampleDefaultsSelectionAndPreview() {
        const Canvas canvas = EffectsSample();
        ResampleDialog whole(canvas, std::nullopt);
        QCOMPARE(whole.objectName(), QString("frmResample"));
        QCOMPARE(whole.windowTitle(), QString("Resample Icon"));
        CommonControls(whole, canvas, "Resampled :");
        QStringList groups;
        for (const QGroupBox* g : whole.findChildren<QGroupBox*>()) groups << g->title();
        // The order of the titles is compared too, along with the spaces around them.
        QCOMPARE(groups, QStringList({" Image Size ", " Image Offset "}));
        for (const char* label : {"Width:", "Height:", "X:", "Y:"})
            QVERIFY2(HasLabel(whole, label), label);
        // The names run in step with both lists of expected values: width, height, X offset, Y
        // offset. The target passed to ResampleResult puts the offsets first.
        const char* boxes[] = {"txtNewWidth", "txtNewHeight", "txtOffX", "txtOffY"};
        const QStringList defaults = {"32", "32", "0", "0"};
        for (int i = 0; i < 4; ++i) {
            auto* box = Child<QLineEdit>(whole, boxes[i]);
            QCOMPARE(box->text(), defaults[i]);
            QVERIFY(box->alignment() & Qt::AlignRight);
        }
        // The same size at offset 0, 0 must give back the canvas exactly.
        QVERIFY(PreviewShows(whole, canvas));
        Child<QLineEdit>(whole, "txtNewWidth")->setText("16");
        Child<QLineEdit>(whole, "txtNewHeight")->setText("16");
        QVERIFY(PreviewShows(whole, ResampleResult(canvas, kWhole, {0, 0, 16, 16})));
        Child<QLineEdit>(whole, "txtOffX")->setText("-3");
        QVERIFY(PreviewShows(whole, ResampleResult(canvas, kWhole, {-3, 0, 16, 16})));
        Child<QLineEdit>(whole, "txtNewWidth")->setText("99999");
        // A size above 32767 is cut to that limit, so 99999 is neither rejected nor wrapped round.
        QVERIFY(PreviewShows(whole, ResampleResult(canvas, kWhole, {-3, 0, 32767, 16})));
        Child<QLineEdit>(whole, "txtOffY")->setText("");
        // An empty offset counts as 0, so the expected picture is the same as before.
        QVERIFY(PreviewShows(whole, ResampleResult(canvas, kWhole, {-3, 0, 32767, 16})));

        const raster::Rect sel{8, 8, 16, 16};
        ResampleDialog part(canvas, sel);
        // The selection's edges become a size and a position: 16 - 8 = 8 for width and height,
        // with its top-left corner (8, 8) as the offset.
        const QStringList fromSelection = {"8", "8", "8", "8"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(Child<QLineEdit>(part, boxes[i])->text(), fromSelection[i]);
        QVERIFY(PreviewShows(part, ResampleResult(canvas, sel, {8, 8, 8, 8})));
        Child<QLineEdit>(part, "txtNewWidth")->setText("16");
        Child<QLineEdit>(part, "txtNewHeight")->setText("16");
        QTest::mouseClick(Child<QPushButton>(part, "cmdOK"), Qt::LeftButton);
        QCOMPARE(part.result(), int(QDialog::Accepted));
        // The two groups of equal numbers mean different things: sel is edges, 8 by 8 pixels in
        // size, while the target is offset 8, 8 and size 16 by 16. The picture therefore doubles
        // in size from the same corner.
        QCOMPARE(part.Result(), ResampleResult(canvas, sel, {8, 8, 16, 16}));
    }
};

// Supplies main() with the QApplication that the dialogs and the focus checks rely on.
QTEST_MAIN(EffectDialogsTest)
#include "test_effect_dialogs.moc"
