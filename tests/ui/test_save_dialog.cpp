// frmSave: its controls and load defaults, depth and method choices, the
// preview, the hotspot texts and checks, and what OK, Cancel and the close box do.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtTest>

#include "core/canvas/editor.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/file/save_dialog.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::OnNextModal;

// Drives a SaveDialog through its own widgets and compares what they show, and what Run returns,
// with fixed values. Tests of the built dialog read its widgets directly; tests of a whole use
// call OnNextModal first, because Run returns only after that handler has clicked a button or
// closed the dialog. Handlers copy what they see into locals captured by reference, and the checks
// follow once Run is back. Every test builds its own Editor and dialog, so nothing passes between
// tests. Several call Run repeatedly on one dialog, since depth, method and hotspot text last from
// one use to the next, and there the order of the runs matters.
class TestSaveDialog : public QObject {
    Q_OBJECT
  private slots:
    void controlsAndLoadDefaults() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmSave"));
        QCOMPARE(dialog.size(), QSize(224, 178));
        struct Place {
            const char* name;
            QPoint at;
            QSize size;  // empty: not checked
        };
        // An empty pair of braces makes a default QSize, which is -1 by -1 and so counts as empty;
        // the loop then checks the position alone. Label1 and cmbSaveAs are left so because their
        // sizes may follow the font.
        const Place places[] = {
            {"Label1", {8, 8}, {}},
            {"cmbSaveAs", {16, 32}, {}},
            {"picPrev", {152, 24}, {36, 36}},
            {"fraHotspot", {8, 56}, {107, 54}},
            {"fraOptimize", {8, 120}, {97, 45}},
            {"cmdOK", {136, 114}, {81, 25}},
            {"cmdCancel", {136, 144}, {81, 25}},
        };
        for (const Place& place : places) {
            // The lookup goes by object name, so renaming a control in the dialog fails here with
            // that name as the message.
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(place.name));
            QVERIFY2(widget, place.name);
            QCOMPARE(widget->pos(), place.at);
            if (!place.size.isEmpty()) QCOMPARE(widget->size(), place.size);
        }
        // The depth list is 105 wide or as wide as its font needs, short of the preview.
        const QRect list = dialog.SaveAsList()->geometry();
        // QRect::right() is left + width - 1. From x = 16 a list 105 wide ends at 120, and the
        // widest one allowed is 136, ending at 151, the last column before the preview at 152.
        QVERIFY(list.width() >= 105 && list.right() < 152);
        QCOMPARE(list.height(), 21);
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), QStringLiteral("Save as:"));
        QCOMPARE(dialog.HotspotFrame()->title(), QStringLiteral("Hotspot"));
        // isHidden() is true only for a widget hidden explicitly. isVisible() would prove nothing
        // here, as it is false for every child while the dialog itself has not been shown.
        QVERIFY(dialog.HotspotFrame()->isHidden());
        QCOMPARE(dialog.HotXText()->text(), QStringLiteral("0"));
        QCOMPARE(dialog.HotYText()->text(), QStringLiteral("0"));
        QVERIFY(dialog.OkButton()->isDefault());

        QComboBox* saveAs = dialog.SaveAsList();
        QCOMPARE(saveAs->count(), 4);
        QCOMPARE(saveAs->itemText(0), QStringLiteral("Black/White (1bit)"));
        QCOMPARE(saveAs->itemText(3), QStringLiteral("24 bit"));
        QCOMPARE(saveAs->currentText(), QStringLiteral("16 colors (4bit)"));
        QCOMPARE(dialog.BitCnt(), 4);
        // ArrUBnd goes with the depth as 128 * bits - 1: for the 4 bits a new dialog starts with,
        // 128 * 4 - 1 = 511.
        QCOMPARE(dialog.ArrUBnd(), 511);
        QCOMPARE(dialog.OptimizeList()->currentText(), QStringLiteral("Extreme"));
        QVERIFY(!dialog.OptimizeList()->isEnabled());
    }

    // Measures each entry's text against the part of the combo box that the style leaves for text,
    // so the check follows the font and style in use rather than a fixed width.
    void depthListShowsEveryDepthWhole() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        dialog.show();
        // Waits until the window is really on screen, so that the geometry and font measured below
        // are the ones the user gets.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QComboBox* saveAs = dialog.SaveAsList();
        QStyleOptionComboBox option;
        option.initFrom(saveAs);
        // The edit field is what remains of the box after the frame and the arrow button.
        // Comparing with the full width of the list would pass texts that run under the arrow.
        const QRect field = saveAs->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, saveAs);
        for (int i = 0; i < saveAs->count(); ++i)
            QVERIFY2(saveAs->fontMetrics().horizontalAdvance(saveAs->itemText(i)) <= field.width(),
                     qPrintable(saveAs->itemText(i)));
        QVERIFY(saveAs->geometry().right() < dialog.findChild<QWidget*>("picPrev")->x());
    }

    // Crosses four captions with four depths, sixteen rows. The method list is expected to be
    // enabled in just two of them: Save Icon and Save Cursor at 8 bits.
    void depthsAndOptimizeEnabling_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("bitCnt");
        QTest::addColumn<int>("arrUBnd");
        QTest::addColumn<bool>("optimize");
        const struct { int bits, last; } depths[] = {{1, 127}, {4, 511}, {8, 1023}, {24, 3071}};
        for (const char* caption : {"Save Icon", "Save Cursor", "Save Bitmap", "Save PCX"}) {
            for (int i = 0; i < 4; ++i) {
                // Wrapped in QByteArray to compare the characters; == between two const char
                // pointers would compare addresses.
                const bool pcxOrBitmap =
                    QByteArray(caption) == "Save Bitmap" || QByteArray(caption) == "Save PCX";
                QTest::addRow("%s %d", caption, depths[i].bits)
                    << QString(caption) << i << depths[i].bits << depths[i].last
                    << (depths[i].bits == 8 && !pcxOrBitmap);
            }
        }
    }
    void depthsAndOptimizeEnabling() {
        QFETCH(QString, caption);
        QFETCH(int, index);
        QFETCH(int, bitCnt);
        QFETCH(int, arrUBnd);
        QFETCH(bool, optimize);
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        // The previous use was an icon at 8 bits: the caption still decides.
        bool enabledBefore = false;
        // This first use leaves 8 bits as the remembered depth. Without it the second use would
        // open at 4 bits, where the method list is disabled under every caption, and enabledShown
        // could not tell the captions apart.
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            d->SaveAsList()->setCurrentIndex(2);
            enabledBefore = d->OptimizeList()->isEnabled();
            d->OkButton()->click();
        });
        dialog.Run("Save Icon", false);
        QVERIFY(enabledBefore);

        bool enabledShown = false;
        bool enabledChosen = false;
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            // Read before the depth is changed, so it shows the state Run itself set up from the
            // new caption and the remembered 8 bits; enabledChosen then shows the reaction to the
            // list.
            enabledShown = d->OptimizeList()->isEnabled();
            d->SaveAsList()->setCurrentIndex(index);
            enabledChosen = d->OptimizeList()->isEnabled();
            d->OkButton()->click();
        });
        dialog.Run(caption, false);
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(enabledShown, caption == "Save Icon" || caption == "Save Cursor");
        QCOMPARE(enabledChosen, optimize);
        QCOMPARE(dialog.BitCnt(), bitCnt);
        QCOMPARE(dialog.ArrUBnd(), arrUBnd);
    }

    // Each row gives a painted colour, the colour expected for it after reduction, and the one
    // expected for the transparent key. At 1 bit the light grey 200, 200, 200 and the key both
    // come out white; at 4 bits 250, 5, 5 becomes pure red; at 24 bits the painted colour is
    // unchanged.
    void previewShowsCanvasReducedToDepth_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("painted");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QColor>("keyShown");
        QTest::newRow("1 bit") << 0 << QColor(200, 200, 200) << QColor(Qt::white)
                               << QColor(Qt::white);
        QTest::newRow("4 bits") << 1 << QColor(250, 5, 5) << QColor(255, 0, 0)
                                << QColor(192, 192, 192);
        QTest::newRow("24 bits") << 3 << QColor(12, 34, 56) << QColor(12, 34, 56)
                                 << QColor(255, 192, 128);
    }
    void previewShowsCanvasReducedToDepth() {
        QFETCH(int, index);
        QFETCH(QColor, painted);
        QFETCH(QColor, shown);
        QFETCH(QColor, keyShown);
        Editor editor;
        // With the whole canvas set to the key and one pixel painted over it, (3, 5) tests the
        // colour and any other pixel, here (10, 10), tests the key.
        editor.document.canvas.Fill(TransparentKey);
        editor.document.canvas.SetPixel(
            3, 5, raster::Rgb(painted.red(), painted.green(), painted.blue()));
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        dialog.SaveAsList()->setCurrentIndex(index);
        // grab() renders the widget into a pixmap without the dialog being on screen, so this test
        // needs no Run and no handler.
        const QImage image = dialog.Preview()->grab().toImage();
        // The picture sits inside the 2-pixel border, at actual size, top-left.
        QCOMPARE(image.pixelColor(2 + 3, 2 + 5), shown);
        QCOMPARE(image.pixelColor(2 + 10, 2 + 10), keyShown);
    }

    void alphaDepthOnlyForIconsAndCursors() {
        Editor editor;
        editor.document.canvas.Fill(TransparentKey);
        editor.document.canvas.SetPixel(3, 5, raster::Rgb(12, 34, 56));
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        // Filled anew by look in every run below. The checks read it after Run has returned, so
        // they always concern the latest use.
        struct Seen {
            int count = 0;
            QString text;
            QColor painted, key;
        } seen;
        // Records the list as the dialog opened with it, then picks entry choose, or leaves the
        // depth alone when it is -1, and reads the preview after that. The final click on OK is
        // what lets Run return.
        auto look = [&seen](SaveDialog* d, int choose) {
            seen.count = d->SaveAsList()->count();
            seen.text = d->SaveAsList()->currentText();
            if (choose >= 0) d->SaveAsList()->setCurrentIndex(choose);
            const QImage image = d->Preview()->grab().toImage();
            seen.painted = image.pixelColor(2 + 3, 2 + 5);
            seen.key = image.pixelColor(2 + 10, 2 + 10);
            d->OkButton()->click();
        };
        OnNextModal<SaveDialog>([&](SaveDialog* d) { look(d, 4); });
        SaveDialogResult result = dialog.Run("Save Icon", false);
        QCOMPARE(seen.count, 5);
        QCOMPARE(dialog.SaveAsList()->itemText(4), QStringLiteral("32 bit (alpha)"));
        QCOMPARE(result.BitCnt, 32);
        QCOMPARE(result.ArrUBnd, 4095);
        // The preview shows the key as transparent, over the white box.
        QCOMPARE(seen.painted, QColor(12, 34, 56));
        QCOMPARE(seen.key, QColor(Qt::white));

        // A bitmap export shows the remembered 32 bits as 24; a cursor offers it again.
        OnNextModal<SaveDialog>([&](SaveDialog* d) { look(d, -1); });
        // Only the result is lowered to 24 here. Pressing OK without touching the list must not
        // overwrite the remembered 32, which the cursor run after it depends on.
        result = dialog.Run("Save Bitmap", false);
        QCOMPARE(seen.count, 4);
        QCOMPARE(seen.text, QStringLiteral("24 bit"));
        QCOMPARE(result.BitCnt, 24);
        OnNextModal<SaveDialog>([&](SaveDialog* d) { look(d, -1); });
        result = dialog.Run("Save Cursor", true);
        QCOMPARE(seen.text, QStringLiteral("32 bit (alpha)"));
        QCOMPARE(result.BitCnt, 32);

        // A depth picked in the export is the one remembered.
        OnNextModal<SaveDialog>([&](SaveDialog* d) { look(d, 0); });
        dialog.Run("Save PCX", false);
        OnNextModal<SaveDialog>([&](SaveDialog* d) { look(d, -1); });
        // Index 0, picked in the PCX run, is the 1 bit entry, so the icon run returns 1 and no
        // longer 32.
        QCOMPARE(dialog.Run("Save Icon", false).BitCnt, 1);
    }

    void keepBoxOnlyWithOtherSizes() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        bool shown = false;
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            // Visibility has to be read inside the handler: once Run returns the dialog is hidden,
            // and isVisible() would be false for the box in any case.
            shown = d->KeepSizesBox()->isVisible() && d->KeepSizesBox()->isChecked();
            d->OkButton()->click();
        });
        // The escape takes exactly four hex digits, so the 24 after it is ordinary text and the
        // string reads as 16, a multiplication sign, 24. The fourth field lists the other sizes;
        // the box is expected to appear already ticked.
        QVERIFY(dialog.Run({"Save Icon", false, std::nullopt, "16\u00d724, 48"}).KeepOtherSizes);
        QVERIFY(shown);
        QCOMPARE(dialog.KeepSizesBox()->text(),
                 QString::fromUtf8("Keep the other sizes (16\u00d724, 48)"));
        QCOMPARE(dialog.KeepSizesBox()->pos(), QPoint(8, 180));
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            d->KeepSizesBox()->setChecked(false);
            d->OkButton()->click();
        });
        QVERIFY(!dialog.Run({"Save Icon", false, std::nullopt, "16"}).KeepOtherSizes);
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            shown = d->KeepSizesBox()->isVisible();
            d->OkButton()->click();
        });
        // With no other sizes given the box stays away and the answer is false, whatever earlier
        // uses of this dialog showed.
        QVERIFY(!dialog.Run({"Save Icon"}).KeepOtherSizes);
        QVERIFY(!shown);
        // The box sits at y = 180, below the plain height of 178, so this also proves that the
        // dialog is back to its plain size after the uses that showed the box.
        QCOMPARE(dialog.size(), QSize(224, 178));
    }

    // The rows fix how a text becomes a number. Halves round to the even neighbour: 2.5 gives 2,
    // 3.5 gives 4 and 30.5 gives 30. The range is checked on the value as typed, before rounding,
    // so 31.4 is refused although it would round to 31. Text that is no number, such as abc,
    // counts as 0.
    void hotspotTexts_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        // Compared only in accepted rows; the refused ones carry 0 and 0 as fillers.
        QTest::addColumn<int>("hotX");
        QTest::addColumn<int>("hotY");
        const QString xMsg = "X Hotspot must be a value between 0 and 31 !";
        const QString yMsg = "Y Hotspot must be a value between 0 and 31 !";
        QTest::newRow("31") << "31"
                            << "0" << QString() << 31 << 0;
        QTest::newRow("32") << "32"
                            << "0" << xMsg << 0 << 0;
        QTest::newRow("-1") << "-1"
                            << "0" << xMsg << 0 << 0;
        QTest::newRow("abc") << "abc"
                             << "7" << QString() << 0 << 7;
        QTest::newRow("2.5 and 3.5") << "2.5"
                                     << "3.5" << QString() << 2 << 4;
        // Clicks on the preview write their numbers with a leading space, so such texts have to be
        // accepted.
        QTest::newRow("leading space") << " 5"
                                       << " 6" << QString() << 5 << 6;
        QTest::newRow("30.5 to even") << "30.5"
                                      << "0" << QString() << 30 << 0;
        QTest::newRow("31.4 above 31") << "31.4"
                                       << "0" << xMsg << 0 << 0;
        QTest::newRow("y 32") << "3"
                              << "32" << yMsg << 0 << 0;
        QTest::newRow("both wrong: x first") << "99"
                                             << "99" << xMsg << 0 << 0;
    }
    // One handler serves both outcomes. An accepted OK hides the dialog at once; a refused one
    // leaves it open, and then the handler must press Cancel itself, or Run would never return.
    void hotspotTexts() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, refusal);
        QFETCH(int, hotX);
        QFETCH(int, hotY);
        Editor editor;
        ScriptedPrompter prompter;
        SaveDialog dialog(editor.document, prompter, nullptr);
        bool stayedOpen = false;
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            // Gives the accepted rows a SaveChoice of 1, which differs from the 2 that an
            // untouched list yields.
            d->OptimizeList()->setCurrentIndex(1);
            d->HotXText()->setText(x);
            d->HotYText()->setText(y);
            d->OkButton()->click();
            stayedOpen = d->isVisible();
            if (stayedOpen) d->CancelButton()->click();
        });
        const SaveDialogResult choice = dialog.Run("Save Cursor", true);
        if (refusal.isEmpty()) {
            QVERIFY(prompter.questions.isEmpty());
            QVERIFY(!stayedOpen);
            QCOMPARE(choice.SaveChoice, std::uint8_t{1});
            QCOMPARE(int(choice.HotspotX), hotX);
            QCOMPARE(int(choice.HotspotY), hotY);
        } else {
            QVERIFY(stayedOpen);
            // Exactly one message, even when both texts are wrong: the check stops at x, so y is
            // not reported until x is right.
            QCOMPARE(prompter.questions.size(), 1);
            QCOMPARE(prompter.questions[0].text, refusal);
            QCOMPARE(prompter.questions[0].icon, MessageIcon::Warning);
            QCOMPARE(dialog.HotXText()->text(), x);  // the texts stay as typed
            QVERIFY(choice.Cancelled());
        }
    }

    void hotspotIgnoredWhenFrameHidden() {
        Editor editor;
        ScriptedPrompter prompter;
        SaveDialog dialog(editor.document, prompter, nullptr);
        dialog.HotXText()->setText("99");
        OnNextModal<SaveDialog>([](SaveDialog* d) { d->OkButton()->click(); });
        // Passing false keeps the hotspot frame hidden, so the 99 is never checked. The 2 belongs
        // to the default method, Extreme, and is returned even though the method list is disabled
        // at 4 bits.
        QCOMPARE(dialog.Run("Save Icon", false).SaveChoice, std::uint8_t{2});
        QVERIFY(prompter.questions.isEmpty());
    }

    void clicksAndLeftDragsWriteHotspotTexts() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        // The test shows the frame and the dialog itself and stays out of Run, so it can send
        // mouse events from here and read the texts between them.
        dialog.HotspotFrame()->show();
        dialog.show();
        SavePreview* preview = dialog.Preview();
        // Positions are in pixels of the picture inside the 2-pixel border.
        QTest::mousePress(preview, Qt::RightButton, {}, QPoint(2 + 5, 2 + 9));
        QCOMPARE(dialog.HotXText()->text(), QStringLiteral(" 5"));
        QCOMPARE(dialog.HotYText()->text(), QStringLiteral(" 9"));
        QTest::mouseRelease(preview, Qt::RightButton, {}, QPoint(2 + 5, 2 + 9));

        QTest::mousePress(preview, Qt::LeftButton, {}, QPoint(2 + 1, 2 + 1));
        // A move event has no button of its own, hence NoButton; the held buttons go in the
        // argument after it. The global point is the same place, (2 + 30, 2 + 12) = (32, 14),
        // mapped to the screen.
        QMouseEvent drag(QEvent::MouseMove, QPointF(2 + 30, 2 + 12),
                         preview->mapToGlobal(QPointF(32, 14)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(preview, &drag);
        QCOMPARE(dialog.HotXText()->text(), QStringLiteral(" 30"));
        QCOMPARE(dialog.HotYText()->text(), QStringLiteral(" 12"));

        // A move with the right button (or with two buttons) writes nothing.
        QMouseEvent rightDrag(QEvent::MouseMove, QPointF(2 + 4, 2 + 4),
                              preview->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                              Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(preview, &rightDrag);
        QCOMPARE(dialog.HotXText()->text(), QStringLiteral(" 30"));
        dialog.hide();
    }

    void okAndCancelHideAndKeepChoices() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        OnNextModal<SaveDialog>([](SaveDialog* d) {
            d->SaveAsList()->setCurrentIndex(2);
            d->OptimizeList()->setCurrentIndex(1);
            d->HotXText()->setText("4");
            d->OkButton()->click();
        });
        // The 1 is the index picked in the method list, so OK returns the chosen method as
        // SaveChoice.
        QCOMPARE(dialog.Run("Save Cursor", true).SaveChoice, std::uint8_t{1});
        QVERIFY(dialog.isHidden());

        // Reopened: the previous depth, method and hotspot text are shown, and a
        // plain OK applies the method shown.
        QString depthShown, methodShown, hotShown;
        // Only reads the controls and presses OK, so the depth, method and text seen here can come
        // only from the first use. The hotspot text is kept even though an icon save hides its
        // frame.
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            depthShown = d->SaveAsList()->currentText();
            methodShown = d->OptimizeList()->currentText();
            hotShown = d->HotXText()->text();
            d->OkButton()->click();
        });
        QCOMPARE(dialog.Run("Save Icon", false).SaveChoice, std::uint8_t{1});
        QCOMPARE(depthShown, QStringLiteral("256 colors (8bit)"));
        QCOMPARE(methodShown, QStringLiteral("High"));
        QCOMPARE(hotShown, QStringLiteral("4"));
        QCOMPARE(dialog.BitCnt(), 8);

        OnNextModal<SaveDialog>([](SaveDialog* d) { d->CancelButton()->click(); });
        QCOMPARE(dialog.Run("Save Icon", false).SaveChoice, SaveDialog::kCancelled);
        OnNextModal<SaveDialog>([](SaveDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        QCOMPARE(dialog.Run("Save Icon", false).SaveChoice, SaveDialog::kCancelled);
        // Cancel and Escape both give kCancelled but leave this flag false; closing the window,
        // tested below, gives the same result and sets it. The depth chosen in the first use
        // survives both cancels.
        QVERIFY(!dialog.ClosedByUser());
        QCOMPARE(dialog.SaveAsList()->currentIndex(), 2);
    }

    void closeBoxCancels() {
        Editor editor;
        SaveDialog dialog(editor.document, SystemPrompter(), nullptr);
        OnNextModal<SaveDialog>([](SaveDialog* d) {
            // A method is picked just before closing to show that it does not reach the result:
            // Run still returns kCancelled.
            d->OptimizeList()->setCurrentIndex(0);
            d->close();
        });
        QCOMPARE(dialog.Run("Save Icon", false).SaveChoice, SaveDialog::kCancelled);
        QVERIFY(dialog.ClosedByUser());
    }
};

// Creates the QApplication that widgets need and runs the private slots, those with a _data
// partner once per row. The moc include has to follow because the Q_OBJECT class is declared in a
// source file, not in a header.
QTEST_MAIN(TestSaveDialog)
#include "test_save_dialog.moc"
