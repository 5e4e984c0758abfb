// The colour strip in the real window: swatches, wells and their clicks, the
// colour dialog through the scripted prompter, the chart pop-up and the
// strip's highlight.
#include <QLabel>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "core/colours/colours.h"
#include "doubles/scripted_prompter.h"
#include "ui/colours/colour_chart.h"
#include "ui/colours/colour_strip.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/main_window.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;

namespace {

// Drives the real main window with synthetic mouse events, then reads back the editor's left and
// right colours, the swatches that show them and the rendered pixels. The fixture finds the
// strip's widgets by object name, while OpenChart and SendToChart feed the chart pop-up. A Colour
// keeps red in its low byte, so 0x0000FF is red, the reverse of Qt's qRgb order. A pop-up that
// closes is waited for until strip()->Popup() is null, and a fresh pointer is fetched before the
// chart is used again.
struct Fixture : WindowFixture {
    using WindowFixture::WindowFixture;
    ColourStrip* strip() { return window.drawingTools().Strip(); }
    // Wells are found by the number in their object name, so renaming or renumbering them breaks
    // this lookup. A number with no well gives null.
    ColourWell* Well(int i) { return window.findChild<ColourWell*>(QString("picColor_%1").arg(i)); }
    // The lookup is dereferenced at once, so the name must belong to an existing ColourBox.
    Colour Swatch(const char* name) { return window.findChild<ColourBox*>(name)->Colour(); }
    // Opens the chart pop-up by moving over the thumbnail.
    ColourChartPopup* OpenChart() {
        auto* thumb = window.findChild<QWidget*>("picPalette");
        QTest::mouseMove(thumb, QPoint(10, 10));
        // This event goes straight to the thumbnail with no button held. sendEvent returns only
        // after it is handled, so the pop-up can be read on the next line; callers still check it
        // for null.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), thumb->mapToGlobal(QPointF(10, 10)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(thumb, &move);
        return strip()->Popup();
    }
};

// For a press or release, button is the one that changed; for a move it is NoButton. The held set
// is the state after the event, so a press includes its own button and a release leaves it out.
// The position is in the chart's coordinates, not the pop-up's, which start one pixel further out.
void SendToChart(ChartPicture* chart, QEvent::Type type, QPointF at, Qt::MouseButton button,
                 Qt::MouseButtons held) {
    QMouseEvent event(type, at, chart->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(chart, &event);
}

}  // namespace

// Each test builds its own Fixture, so colours picked or wells redefined in one do not carry over
// to the next.
class ColoursTest : public QObject {
    Q_OBJECT

  private slots:
    void StripAtStartUp() {
        Fixture f;
        QCOMPARE(f.Swatch("picLeftButton"), Colour{0x000000});
        QCOMPARE(f.Swatch("picRightButton"), Colour{0xFFFFFF});
        auto* picture2 = f.window.findChild<QWidget*>("Picture2");
        QCOMPARE(picture2->geometry(), QRect(8, 8, 33, 33));
        QCOMPARE(picture2->parentWidget()->objectName(), QString("picColors"));
        QCOMPARE(f.window.findChild<QWidget*>("picLeftButton")->geometry(), QRect(4, 4, 17, 17));
        QCOMPARE(f.window.findChild<QWidget*>("picRightButton")->geometry(), QRect(10, 10, 17, 17));

        // The order is the well numbering, which runs down each column before moving right: even
        // numbers form the top row and odd ones the bottom row. The last entry, number 20, is the
        // transparent well that stands apart.
        const Colour expected[kWellCount] = {
            0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
            0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF,
            0xFFFF00, 0xFFFFFF, 0x004080, 0x0080FF, 0x3F9AB0, 0xCCA50D, TransparentKey};
        for (int i = 0; i < kWellCount; ++i) {
            ColourWell* well = f.Well(i);
            QVERIFY(well);
            QCOMPARE(well->Colour(), expected[i]);
            // Well 9 is in column 9 / 2 = 4 and is odd, so it belongs at x = 48 + 16 * 4 = 112, y
            // = 24.
            const QPoint at = i == 20  ? QPoint(244, 24)
                              : i < 20 ? QPoint(48 + 16 * (i / 2), i % 2 == 0 ? 8 : 24)
                                       : QPoint();
            // Wells are 17 pixels wide but only 16 apart, so neighbours share a one-pixel line.
            QCOMPARE(well->geometry(), QRect(at, QSize(17, 17)));
        }
        // The well shows its colour inside the border.
        QCOMPARE(f.Well(9)->grab().toImage().pixel(8, 8), qRgb(255, 0, 0));

        auto* label = f.window.findChild<QLabel*>("lblTransparent");
        QCOMPARE(label->text(), QString("Transparent:"));
        QCOMPARE(label->pos(), QPoint(224, 8));
        auto* thumb = f.window.findChild<QFrame*>("picPalette");
        QCOMPARE(thumb->geometry(), QRect(328, 8, 54, 33));
        // The frame takes two pixels on each side: 54 - 4 = 50 and 33 - 4 = 29.
        QCOMPARE(thumb->contentsRect().size(), QSize(50, 29));
    }

    // Checks the editor's colour and the swatch together, since a click has to reach both, and
    // checks that the other button's colour stays as it was.
    void ReleasingOverAWellSetsThatButtonsColour() {
        Fixture f;
        QTest::mouseClick(f.Well(9), Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, Colour{0x0000FF});
        QCOMPARE(f.Swatch("picLeftButton"), Colour{0x0000FF});
        QCOMPARE(f.editor().RightColour, Colour{0xFFFFFF});
        // The transparent well makes the right button paint the key.
        QTest::mouseClick(f.Well(20), Qt::RightButton);
        QCOMPARE(f.editor().RightColour, TransparentKey);
        QCOMPARE(f.Swatch("picRightButton"), TransparentKey);
        // Only the release counts, and the middle button does nothing.
        QTest::mousePress(f.Well(3), Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, Colour{0x0000FF});
        QTest::mouseRelease(f.Well(3), Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, Colour{0x008080});
        QTest::mouseClick(f.Well(12), Qt::MiddleButton);
        QCOMPARE(f.editor().LeftColour, Colour{0x008080});
        QCOMPARE(f.editor().RightColour, TransparentKey);
    }

    void DoubleClickRedefinesAWell() {
        ScriptedPrompter prompter;
        // The prompter is declared first so that it outlives the window that asks it. Answers
        // added after this line still reach the dialog, because the window uses this same object.
        Fixture f(prompter);
        // Only one answer is queued. The second double-click below finds the queue empty, which
        // acts as Cancel.
        prompter.colorAnswers << QColor(10, 20, 30);
        QTest::mouseDClick(f.Well(5), Qt::LeftButton);
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].kind, QString("color"));
        QCOMPARE(f.Well(5)->Colour(), raster::Rgb(10, 20, 30));
        // Cancel leaves the well; the transparent well asks nothing.
        QTest::mouseDClick(f.Well(5), Qt::LeftButton);
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(f.Well(5)->Colour(), raster::Rgb(10, 20, 30));
        // The question count staying at 2 is what shows that no dialog was opened; the unchanged
        // colour alone could also mean a cancelled one.
        QTest::mouseDClick(f.Well(20), Qt::LeftButton);
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(f.Well(20)->Colour(), TransparentKey);
    }

    // Follows one pop-up from opening through picking with both buttons to closing, then opens a
    // second. The order matters: the picks need the pop-up still open, and the closing moves come
    // last.
    void ChartPopUpPicksAndCloses() {
        Fixture f;
        ColourChartPopup* popup = f.OpenChart();
        QVERIFY(popup);
        QVERIFY(popup->isVisible());
        QCOMPARE(popup->objectName(), QString("frmPalette"));
        QCOMPARE(popup->size(), QSize(174, 148));
        QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
        // Its bottom-left corner lies on the thumbnail's.
        auto* thumb = f.window.findChild<QWidget*>("picPalette");
        // Adding the full height of 148 gives the edge just below the last row, matching
        // thumb->height() on the other side. QRect::bottomLeft() would be one pixel higher.
        QCOMPARE(popup->geometry().topLeft() + QPoint(0, 148),
                 thumb->mapToGlobal(QPoint(0, thumb->height())));
        QCOMPARE(f.OpenChart(), popup);  // hovering again opens no second one

        ChartPicture* chart = popup->Picture();
        // This refers to the chart's own surface, so it may be read only while this pop-up exists.
        // The last use comes before the move that closes it.
        const raster::Surface& picture = chart->Chart();
        // Press on the grey ramp, drag to the cube's centre: the left colour
        // follows every move.
        SendToChart(chart, QEvent::MouseButtonPress, {160, 10}, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, picture.GetPixel(160, 10));
        QCOMPARE(f.Swatch("picLeftButton"), picture.GetPixel(160, 10));
        SendToChart(chart, QEvent::MouseMove, {120, 40}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, picture.GetPixel(120, 40));
        SendToChart(chart, QEvent::MouseMove, {73, 75}, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(f.editor().LeftColour, picture.GetPixel(73, 75));
        // The other checks compare with the chart's own pixels and would pass for any picture;
        // this one also pins the centre to a colour with little red.
        QVERIFY(raster::RedOf(f.editor().LeftColour) < 40);
        SendToChart(chart, QEvent::MouseButtonRelease, {73, 75}, Qt::LeftButton, Qt::NoButton);
        // Moving with no button held picks nothing; the right button picks
        // the right colour.
        const Colour left = f.editor().LeftColour;
        SendToChart(chart, QEvent::MouseMove, {20, 120}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.editor().LeftColour, left);
        QCOMPARE(f.editor().RightColour, Colour{0xFFFFFF});
        SendToChart(chart, QEvent::MouseButtonPress, {73, 20}, Qt::RightButton, Qt::RightButton);
        QCOMPARE(f.editor().RightColour, picture.GetPixel(73, 20));
        SendToChart(chart, QEvent::MouseButtonRelease, {73, 20}, Qt::RightButton, Qt::NoButton);
        QVERIFY(popup->isVisible());

        // Row 0 counts as outside: the pop-up closes.
        SendToChart(chart, QEvent::MouseMove, {50, 0}, Qt::NoButton, Qt::NoButton);
        // The pop-up need not be gone when the event returns, so this keeps running the event loop
        // until the pointer is null or the wait times out.
        QTRY_VERIFY(f.strip()->Popup() == nullptr);
        QCOMPARE(f.editor().LeftColour, left);

        // Column 0 too, and it opens again afterwards.
        popup = f.OpenChart();
        QVERIFY(popup && popup->isVisible());
        // The left button is held here, so leaving the chart closes the pop-up even in the middle
        // of a drag.
        SendToChart(popup->Picture(), QEvent::MouseMove, {0, 50}, Qt::NoButton, Qt::LeftButton);
        QTRY_VERIFY(f.strip()->Popup() == nullptr);
    }

    void ChartPopUpHasAThinBorder() {
        Fixture f;
        ColourChartPopup* popup = f.OpenChart();
        QVERIFY(popup);
        // A one-pixel border inside the 174 by 148 window; the chart fills the
        // rest from its own top-left pixel.
        ChartPicture* chart = popup->Picture();
        // One pixel of border on each side leaves 174 - 2 = 172 by 148 - 2 = 146 for the chart.
        QCOMPARE(chart->geometry(), QRect(1, 1, 172, 146));
        const QImage shown = popup->grab().toImage();
        // The grab must have one image pixel per widget pixel, or the coordinates below would
        // point at the wrong places.
        QCOMPARE(shown.size(), QSize(174, 148));
        // The corner serves as the reference, so the loops require one uniform colour along all
        // four edges without fixing its exact value, only that it is dark.
        const QRgb border = shown.pixel(0, 0);
        QVERIFY(qGray(border) < 100);
        for (int x = 0; x < 174; ++x) {
            QCOMPARE(shown.pixel(x, 0), border);
            QCOMPARE(shown.pixel(x, 147), border);
        }
        for (int y = 0; y < 148; ++y) {
            QCOMPARE(shown.pixel(0, y), border);
            QCOMPARE(shown.pixel(173, y), border);
        }
        const raster::Surface& picture = chart->Chart();
        // The samples include the chart's first pixel and its last, (171, 145), so a picture that
        // is shifted, scaled or cut off at the far edge fails.
        for (const QPoint& at : {QPoint(0, 0), QPoint(160, 10), QPoint(73, 75), QPoint(171, 145)}) {
            const Colour c = picture.GetPixel(at.x(), at.y());
            // The chart starts at (1, 1) in the pop-up, hence the offset. The channels are taken
            // apart and rebuilt because Colour and QRgb order them differently.
            QCOMPARE(shown.pixel(at + QPoint(1, 1)),
                     qRgb(raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c)));
        }
    }

    // The highlight is two rows high and runs from x = 62 to the strip's right edge. The two
    // checks for other colours, at x = 61 and on row 2, fix where it starts and how thick it is.
    void StripHighlightAlongTheTop() {
        Fixture f;
        auto* strip = f.window.findChild<QWidget*>("picColors");
        const QImage shown = strip->grab().toImage();
        const QRgb white = qRgb(255, 255, 255);
        QCOMPARE(shown.pixel(62, 0), white);
        QCOMPARE(shown.pixel(62, 1), white);
        QCOMPARE(shown.pixel(strip->width() - 1, 1), white);
        QVERIFY(shown.pixel(61, 0) != white);
        QVERIFY(shown.pixel(200, 2) != white);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order they are declared. The moc file has to be included below because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(ColoursTest)
#include "test_colours.moc"
