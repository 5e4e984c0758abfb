// Copy and Paste with another program through the X11 clipboard: after Copy,
// xclip reads exactly the selected pixels as PNG (and finds BMP offered too);
// a PNG with alpha that xclip offers pastes at the top-left. xclip runs
// asynchronously, since Qt answers the clipboard's requests only from its
// event loop.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "doubles/test_window.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/tool_palette.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

namespace {

// Runs xclip with args and input, keeping the event loop running until it ends.
QByteArray RunXclip(const QStringList& args) {
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), args);
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000)) {
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    return xclip.readAllStandardOutput();
}

}  // namespace

class ClipboardXclipTest : public QObject {
    Q_OBJECT

  private slots:
    void CopiedPixelsReadByXclip() {
        TestWindow window;
        Canvas& canvas = window.editor().document.canvas;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) canvas.SetPixel(x, y, raster::Rgb(8 * x, 8 * y, 77));
        canvas.SetPixel(3, 4, TransparentKey);
        Selection& selection = window.editor().selection;
        selection.HasSelection = true;
        selection.SelLeft = 2, selection.SelTop = 3, selection.SelRight = 7,
        selection.SelBottom = 5;
        window.MenuAction(commands::kCopy)->trigger();

        const QByteArray targets = RunXclip({"-selection", "clipboard", "-t", "TARGETS", "-o"});
        QVERIFY2(targets.contains("image/png"), targets.constData());
        QVERIFY2(targets.contains("image/bmp"), targets.constData());

        const QByteArray png = RunXclip({"-selection", "clipboard", "-t", "image/png", "-o"});
        const QImage read = QImage::fromData(png, "PNG");
        QCOMPARE(read.size(), QSize(5, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x) {
                const Colour c = canvas.GetPixel(2 + x, 3 + y);
                QCOMPARE(read.pixel(x, y),
                         qRgb(raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c)));
            }
        QCOMPARE(read.pixel(1, 1), qRgb(255, 192, 128));  // transparent: the key colour
    }

    void PngOfferedByXclipPastes() {
        QTemporaryDir dir;
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(qRgba(10, 20, 30, 255));
        picture.setPixel(0, 0, qRgba(200, 0, 0, 20));   // transparent
        picture.setPixel(2, 1, qRgba(0, 200, 0, 200));  // kept, un-premultiplied
        const QString path = dir.filePath("offered.png");
        QVERIFY(picture.save(path, "PNG"));

        TestWindow window;
        window.editor().document.Modified = false;
        QGuiApplication::clipboard()->clear();  // nothing of this program's own left
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i", path});
        QVERIFY(xclip.waitForStarted());
        // xclip owns the clipboard once Qt sees the picture offered.
        QVERIFY(QTest::qWaitFor(
            [] {
                const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                return data && data->hasFormat("image/png");
            },
            10000));
        window.MenuAction(commands::kPaste)->trigger();
        xclip.terminate();
        xclip.waitForFinished(5000);

        const Canvas& canvas = window.editor().document.canvas;
        QCOMPARE(canvas.GetPixel(0, 0), TransparentKey);
        QCOMPARE(canvas.GetPixel(1, 0), raster::Rgb(10, 20, 30));
        QCOMPARE(canvas.GetPixel(2, 1), raster::Rgb(0, 200, 0));
        QCOMPARE(canvas.GetPixel(3, 0), TransparentKey);  // beyond the picture: as it was
        QVERIFY(window.editor().document.Modified);
    }
};

QTEST_MAIN(ClipboardXclipTest)
#include "test_clipboard_xclip.moc"
