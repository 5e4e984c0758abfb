// frmImport: pictures read by content (a BMP named .jpg, transparency onto
// white, EXIF orientation, a 6000 by 6000 JPEG), the refusals, the default
// rectangle and a drag, the scroll bars, and File > Import picture.
#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <optional>

#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "ui/file/file_commands.h"
#include "ui/file/import_dialog.h"
#include "ui/file/picture_import.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/file_filter.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

namespace {

// Column x red 2x, row y green 2y.
QImage Ramp(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // Both channels wrap at 256: column 128 gives 2 * 128 = 256, which is red 0 again, so columns
    // 128 apart look the same in the wide pictures.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((2 * x) & 0xFF, (2 * y) & 0xFF, 60));
    return image;
}

// A JPEG whose EXIF orientation says "turn 90 degrees clockwise to view".
QByteArray WithOrientation6(const QByteArray& jpeg) {
    // The length is passed explicitly because the data holds zero bytes; without it the array
    // would end at the first one, right after "Exif".
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 32);
    QByteArray segment("\xFF\xE1", 2);
    // A JPEG segment's length field counts its own two bytes but not the marker: 32 + 2 = 34,
    // written high byte first as 0x00 0x22.
    const int length = exif.size() + 2;
    segment.append(char(length >> 8)).append(char(length & 0xFF)).append(exif);
    // The first two bytes are the start-of-image marker, which has to stay in front, so the new
    // segment goes in right behind it.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

}  // namespace

class ImportDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // Built in init and destroyed in cleanup, so queued answers and recorded questions don't carry
    // over from one test to the next. The folder above, in contrast, is shared by the whole run,
    // which is why the tests use different file names.
    std::optional<ScriptedPrompter> prompter_;  // a fresh one for each test

    // The format is given separately from the name, which lets a test write a file whose suffix
    // contradicts its content. A failed write aborts the run, since the checks that follow would
    // have nothing to read.
    QString Write(const QString& name, const QImage& image, const char* format) {
        const QString path = dir_.filePath(name);
        if (!image.save(path, format)) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

  private slots:
    void initTestCase() {
        // The limit is in megabytes and holds for the whole process. The 6000 by 6000 picture
        // needs 6000 * 6000 * 4 = 144,000,000 bytes, about 137 MB, which fits under 512.
        QImageReader::setAllocationLimit(512);  // as main sets it
    }
    void init() { prompter_.emplace(); }
    void cleanup() { prompter_.reset(); }

    void picturesAreReadByContent() {
        // A BMP named .jpg, a PNG named .gif.
        const QImage ramp = Ramp(40, 30);
        for (const auto& [name, format] : {std::pair{"bitmap.jpg", "BMP"}, {"png.gif", "PNG"}}) {
            const ImportPicture read = ReadImportPicture(Write(name, ramp, format));
            QVERIFY2(!read.image.isNull(), qPrintable(read.error));
            QCOMPARE(read.image.pixel(7, 9), ramp.pixel(7, 9));
        }
        // Transparent pixels come out white.
        QImage alpha(4, 4, QImage::Format_ARGB32);
        alpha.fill(qRgba(255, 0, 0, 0));
        alpha.setPixel(1, 1, qRgba(0, 0, 255, 255));
        const ImportPicture png = ReadImportPicture(Write("alpha.png", alpha, "PNG"));
        QCOMPARE(png.image.format(), QImage::Format_RGB32);
        QCOMPARE(png.image.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(png.image.pixel(1, 1), qRgb(0, 0, 255));
        // Partly transparent pixels are blended onto white as a painter draws them
        // (every alpha, two colours), in the picture's own buffer.
        QImage partly(256, 2, QImage::Format_ARGB32);
        for (int a = 0; a < 256; ++a) {
            partly.setPixel(a, 0, qRgba(200, 30, 0, a));
            partly.setPixel(a, 1, qRgba(255, 255, 7, a));
        }
        QImage reference(partly.size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter(&reference).drawImage(0, 0, partly);
        const ImportPicture blended = ReadImportPicture(Write("partly.png", partly, "PNG"));
        for (int y = 0; y < 2; ++y) {
            for (int a = 0; a < 256; ++a) {
                QCOMPARE(QColor(blended.image.pixel(a, y)), QColor(reference.pixel(a, y)));
            }
        }
        // EXIF orientation applied: a 40 by 20 picture stands 20 wide, 40 high.
        QByteArray jpeg;
        {
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            Ramp(40, 20).save(&buffer, "JPEG");
        }
        QFile rotated(dir_.filePath("rotated.jpg"));
        QVERIFY(rotated.open(QIODevice::WriteOnly));
        rotated.write(WithOrientation6(jpeg));
        rotated.close();
        QCOMPARE(ReadImportPicture(rotated.fileName()).image.size(), QSize(20, 40));
    }

    void refusals() {
        struct Case {
            QString path;
            QString message;
        };
        QFile text(dir_.filePath("drawing.wmf"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("\xD7\xCD\xC6\x9A not really a metafile");
        text.close();
        const QString cannot = "This kind of picture cannot be imported.";
        const Case cases[] = {
            {text.fileName(), cannot}, {dir_.path(), cannot},  // a folder
        };
        // A text behind a picture's suffix and a folder both have to give a null image together
        // with the same fixed message.
        for (const Case& c : cases) {
            const ImportPicture read = ReadImportPicture(c.path);
            QVERIFY(read.image.isNull());
            QCOMPARE(read.error, c.message);
        }
        // A JPEG that breaks off: the reader's own reason.
        QFile cut(dir_.filePath("cut.jpg"));
        QVERIFY(cut.open(QIODevice::WriteOnly));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        Ramp(64, 64).save(&buffer, "JPEG");
        // 200 bytes keep the start of the JPEG, so it is still taken for one, but not the whole
        // picture. The reason's wording belongs to the reader, so the test asks just that there is
        // one.
        cut.write(jpeg.left(200));
        cut.close();
        const ImportPicture broken = ReadImportPicture(cut.fileName());
        QVERIFY(broken.image.isNull());
        QVERIFY(!broken.error.isEmpty());
        // Too large for the limit: refused before decoding, with its size.
        const QString big = Write("big.png", Ramp(1000, 700), "PNG");
        // With 1 MB allowed, 1000 * 700 * 4 = 2,800,000 bytes are too many.
        QImageReader::setAllocationLimit(1);
        const ImportPicture large = ReadImportPicture(big);
        // Restored before the comparison, because a failing QCOMPARE leaves the function at once
        // and the small limit would then spoil the large JPEG test.
        QImageReader::setAllocationLimit(512);
        QCOMPARE(large.error,
                 QString("The picture is too large to import (1000 \u00D7 700 pixels)."));
    }

    void largeJpegImports() {
        const QString path = Write("large.jpg", Ramp(6000, 6000), "JPEG");
        ImportDialog dialog(*prompter_, nullptr);
        QVERIFY(dialog.LoadPicture(path));
        QCOMPARE(dialog.Picture().size(), QSize(6000, 6000));
        // The two boxes are widened from the default strip to the full picture, so that squeezing
        // has to work through all 36 million pixels.
        dialog.findChild<QLineEdit*>("txtWidth")->setText("6000");
        dialog.findChild<QLineEdit*>("txtHeight")->setText("6000");
        QVERIFY(dialog.Squeezed().has_value());
        // An empty list means that loading and squeezing put no message or other question to the
        // prompter.
        QVERIFY(prompter_->questions.isEmpty());
    }

    void defaultStripDragAndScrollBars() {
        ImportDialog dialog(*prompter_, nullptr);
        dialog.show();
        QVERIFY(dialog.LoadPicture(Write("ramp.bmp", Ramp(1000, 120), "BMP")));
        // The default is 32 wide with a height in the picture's proportion: 32 * 120 / 1000 =
        // 3.84, cut down to 3.
        QCOMPARE(dialog.Numbers(), (raster::Rect{0, 0, 32, 3}));
        const QImage ramp = Ramp(1000, 120);
        const auto strip = SqueezeImage(dialog.Picture(), {0, 0, 32, 3});
        // The squeezed optional is dereferenced here, so the default rectangle must give a result.
        QCOMPARE(*dialog.Squeezed(), *strip);

        // Dragged from 100, 80 to 20, 10: the boxes keep the order dragged.
        QWidget* view = dialog.findChild<QWidget*>("picFull");
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 80));
        // The event is made by hand so that it says the left button is held during the move, with
        // no button changing, as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(20, 10), view->mapToGlobal(QPointF(20, 10)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(dialog.findChild<QLineEdit*>("txtLeft")->text(), QString("100"));
        // Despite its name this box holds the y of the corner where the drag ended, 10, and not
        // the distance 70. The boxes together hold two corners.
        QCOMPARE(dialog.findChild<QLineEdit*>("txtHeight")->text(), QString("10"));
        // The corners are put in order for the squeeze: 100, 80 to 20, 10 gives the same pixels as
        // the rectangle from 20, 10 to 100, 80.
        QCOMPARE(*dialog.Squeezed(), *SqueezeImage(dialog.Picture(), {20, 10, 100, 80}));

        // 1000 wide: the horizontal bar scrolls by what is out of view.
        const QWidget* viewport = view->parentWidget();
        QVERIFY(dialog.HorizontalBar()->isEnabled());
        QCOMPARE(dialog.HorizontalBar()->maximum(), 1000 - viewport->width());
        // Whether 120 rows fit depends on the height the viewport got, so the expected state is
        // worked out and not fixed.
        QCOMPARE(dialog.VerticalBar()->isEnabled(), 120 > viewport->height());
        dialog.HorizontalBar()->setValue(300);
        // Scrolling moves the whole picture widget inside its viewport: a bar value of 300 puts
        // its left edge at -300.
        QCOMPARE(view->x(), -300);
        // Cancelling a later open dialog keeps the picture.
        dialog.SelectPicture();
        QCOMPARE(dialog.Picture().width(), 1000);
        // A picture smaller than the view: both bars off.
        QVERIFY(dialog.LoadPicture(Write("small.png", Ramp(50, 40), "PNG")));
        QVERIFY(!dialog.HorizontalBar()->isEnabled());
        QVERIFY(!dialog.VerticalBar()->isEnabled());
        // An empty rectangle gives nothing.
        dialog.findChild<QLineEdit*>("txtWidth")->setText("0");
        dialog.findChild<QLineEdit*>("txtLeft")->setText("0");
        QVERIFY(!dialog.Squeezed());
    }

    void menuItemImportsAndMarksTheChange() {
        const QString path = Write("menu.png", Ramp(64, 64), "PNG");
        TestWindow window(*prompter_);
        Editor& editor = window.editor();
        const Canvas before = editor.document.canvas;
        // Cancelling the first open dialog closes the window; nothing changes.
        window.MenuAction(commands::kImportPicture)->trigger();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(editor.document.canvas, before);
        QCOMPARE(prompter_->questions.size(), 1);
        QCOMPARE(prompter_->questions[0].kind, QString("open"));
        QCOMPARE(prompter_->questions[0].text, QString("Import Picture"));
        // Each description once, with all its patterns in its own brackets.
        QCOMPARE(ConvertFileFilter(prompter_->questions[0].filter),
                 (QStringList{"Supported pictures (*.bmp *.dib *.gif *.jpg *.jpeg *.jpe *.png "
                              "*.wmf *.emf)",
                              "Windows Bitmaps (*.bmp *.dib)", "Compuserve GIF (*.gif)",
                              "JPEG bitmaps (*.jpg *.jpeg *.jpe)", "PNG pictures (*.png)",
                              "Windows Metafiles (*.wmf *.emf)", "All files (*)"}));

        prompter_->pathAnswers << path;
        QTimer::singleShot(50, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) qFatal("no dialog");
            dialog->findChild<QLineEdit*>("txtWidth")->setText("64");
            dialog->findChild<QLineEdit*>("txtHeight")->setText("64");
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdImport"), Qt::LeftButton);
        });
        window.MenuAction(commands::kImportPicture)->trigger();
        QCOMPARE(editor.document.canvas,
                 *SqueezeImage(ReadImportPicture(path).image, {0, 0, 64, 64}));
        QVERIFY(editor.document.Modified);
        QVERIFY(!editor.document.UndoAvailable());
    }
};

QTEST_MAIN(ImportDialogTest)
#include "test_import_dialog.moc"
