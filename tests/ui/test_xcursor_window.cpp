// X cursors in the window: Export image > "X cursor..." (frmSave with the
// hotspot, then the name), read back with libXcursor; an X cursor file opened
// by its content, and saved as a cursor under another name, never over it.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_reader.h"
#include "core/xcursor/xcursor_build.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/file/save_dialog.h"
#include "ui/main_window/commands.h"
#include "ui/main_window/main_window.h"

#ifdef GC_HAVE_XCURSOR
#include <X11/Xcursor/Xcursor.h>
#endif

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::Le16;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;
using gc::ui::testing::WriteAll;

namespace {

// The constructor copies the bytes, so the result stays valid after a temporary vector is gone, as
// in the calls below.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A product is a multiple of 5 only if x or y is, so 25 * 25 = 625 cells are painted and the
// others, row 0 and column 0 among them, stay as MakeCanvas leaves them. The painted colours all
// differ: red follows x and green follows y, and both stay within a byte (8 * 31 = 248, 255 - 248
// = 7).
Canvas Pattern() {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x * y) % 5 != 0) canvas.SetPixel(x, y, raster::Rgb(8 * x, 255 - 8 * y, 77));
    return canvas;
}

}  // namespace

class TestXcursorWindow : public QObject {
    Q_OBJECT
  private slots:
    void exportWritesFourSizesThatLibXcursorReads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("left_ptr");
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        Editor& editor = window.editor();
        editor.document.canvas = Pattern();
        editor.document.Modified = true;
        editor.document.CurrentFileName = "/somewhere/else.ico";
        prompter.pathAnswers = {path};
        QString caption;
        bool hotspotShown = false;
        // Set before the trigger, since the trigger returns only once the dialog is closed. Title
        // and visibility are copied out while the dialog is open, because the frame of a closed
        // dialog no longer counts as visible.
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            caption = d->windowTitle();
            hotspotShown = d->HotspotFrame()->isVisible();
            d->HotXText()->setText("31");
            d->HotYText()->setText("5");
            d->OkButton()->click();
        });
        window.MenuAction(commands::kExportXCursor)->trigger();
        QCOMPARE(caption, QStringLiteral("Save Cursor"));
        QVERIFY(hotspotShown);
        QCOMPARE(prompter.questions.size(), 1);
        const auto& q = prompter.questions[0];
        QCOMPARE(q.kind, QStringLiteral("save"));
        QCOMPARE(q.filter, QStringLiteral("X cursor files (*)") + QChar(0) + "*" + QChar(0));
        QVERIFY(q.defaultExtension.isEmpty());
        // The expected bytes come from the same builder, so this checks that the window passes on
        // the canvas and the typed hotspot; the libXcursor part checks the format itself.
        QCOMPARE(ReadAll(path), Bytes(BuildXcursorFileOfCanvas(editor.document.canvas, 31, 5)));
        // An export is not a save of the document.
        QVERIFY(editor.document.Modified);
        QCOMPARE(editor.document.CurrentFileName, std::string("/somewhere/else.ico"));

#ifdef GC_HAVE_XCURSOR
        const QByteArray name = QFile::encodeName(path);
        // Size, then hotspot: the 32-pixel hotspot scaled and rounded down. For 24, 31 * 24 / 32 =
        // 23.25 gives 23 and 5 * 24 / 32 = 3.75 gives 3.
        const int hot[][3] = {{24, 23, 3}, {32, 31, 5}, {48, 46, 7}, { 64, 62, 10 }};
        for (const auto& [size, xhot, yhot] : hot) {
            // libXcursor returns the nearest size when the one asked for is absent, so the
            // comparison of image->size below is what proves that the file holds it.
            XcursorImages* images = XcursorFilenameLoadImages(name.constData(), size);
            QVERIFY(images);
            QCOMPARE(images->nimage, 1);
            const ::XcursorImage* image = images->images[0];
            QCOMPARE(static_cast<int>(image->size), size);
            QCOMPARE(static_cast<int>(image->width), size);
            QCOMPARE(static_cast<int>(image->xhot), xhot);
            QCOMPARE(static_cast<int>(image->yhot), yhot);
            if (size == 32) {
                // Opaque pixels as they are, the key fully transparent.
                for (int y = 0; y < 32; ++y) {
                    for (int x = 0; x < 32; ++x) {
                        const Colour c = editor.document.canvas.GetPixel(x, y);
                        // Xcursor pixels are ARGB with the alpha in the top byte and the colours
                        // multiplied by it; at full alpha they are unchanged. Cell (1, 1) has red
                        // 8, green 247 and blue 77, so 0xFF08F74D.
                        const XcursorPixel want =
                            c == TransparentKey ? 0
                                                : 0xFF000000u | (raster::RedOf(c) << 16) |
                                                      (raster::GreenOf(c) << 8) | raster::BlueOf(c);
                        QCOMPARE(image->pixels[y * 32 + x], want);
                    }
                }
            }
            // Frees the whole set, so image must not be used after this.
            XcursorImagesDestroy(images);
        }
#else
        QSKIP("libXcursor's headers are not installed: the file is checked by its bytes only");
#endif
    }

    void cancelWritesNothing() {
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        OnNextModal<SaveDialog>([](SaveDialog* d) { d->CancelButton()->click(); });
        window.MenuAction(commands::kExportXCursor)->trigger();
        QVERIFY(prompter.questions.isEmpty());  // no name asked after a cancel
    }

    // Round trip: an X cursor written, opened by content whatever its name,
    // saved as a cursor beside it: the same picture and hotspot.
    void openedXcursorSavesAsACursorBesideIt() {
        QTemporaryDir dir;
        const QString xcursor = dir.filePath("arrow");
        const Canvas picture = Pattern();
        const QByteArray original = Bytes(BuildXcursorFileOfCanvas(picture, 9, 4));
        QVERIFY(WriteAll(xcursor, original));
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        Editor& editor = window.editor();
        prompter.pathAnswers = {xcursor};
        window.MenuAction(commands::kOpen)->trigger();
        QVERIFY(editor.document.canvas == picture);
        QVERIFY(editor.document.CurrentFileIsCursor);
        QCOMPARE(editor.document.CursorHotspotX, 9);
        QCOMPARE(editor.document.CursorHotspotY, 4);
        QVERIFY(!editor.document.Modified);
        QCOMPARE(gc::ui::testing::ShownTitle(window), xcursor + " - Glyphcrafter");

        // Choosing the X cursor file itself is refused: it stays as it was.
        prompter.questions.clear();
        // No answer for a SaveDialog is set up here: the refusal has to come after the name and
        // before that dialog. The cleared list then holds the name question at 0 and the message
        // at 1.
        prompter.pathAnswers = {xcursor};
        window.MenuAction(commands::kSave)->trigger();
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions[0].proposedName, QStringLiteral("arrow.cur"));
        QCOMPARE(prompter.questions[0].defaultExtension, QStringLiteral("cur"));
        QCOMPARE(prompter.questions[1].kind, QStringLiteral("message"));
        QVERIFY(prompter.questions[1].text.contains(xcursor));
        QCOMPARE(ReadAll(xcursor), original);

        const QString cursor = dir.filePath("arrow.cur");
        prompter.pathAnswers = {cursor};
        QString hotX, hotY;
        // The dialog has to start from the hotspot read from the X cursor, so that OK without
        // edits to it carries 9 and 4 into the new file.
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            hotX = d->HotXText()->text().trimmed();
            hotY = d->HotYText()->text().trimmed();
            // Pattern's 625 colours exceed the 256 a palette can hold, so a smaller depth would
            // break the comparison of back.canvas with picture.
            d->SaveAsList()->setCurrentIndex(3);  // 24 bits: every colour kept
            d->OkButton()->click();
        });
        window.MenuAction(commands::kSave)->trigger();
        QCOMPARE(hotX, QStringLiteral("9"));
        QCOMPARE(hotY, QStringLiteral("4"));
        QCOMPARE(ReadAll(xcursor), original);
        const QByteArray written = ReadAll(cursor);
        // In a cursor file the word at 2 is the type, 2 for a cursor, and the first directory
        // entry starts at 6 with the hotspot at its offsets 4 and 6, hence 10 and 12.
        QCOMPARE(Le16(written, 2), 2);
        QCOMPARE(Le16(written, 10), 9);
        QCOMPARE(Le16(written, 12), 4);
        QCOMPARE(editor.document.CurrentFileName, QFile::encodeName(cursor).toStdString());
        QVERIFY(!editor.document.CurrentFileIsXcursor);
        QCOMPARE(gc::ui::testing::ShownTitle(window), cursor + " - Glyphcrafter");
        QCOMPARE(editor.RecentFiles[0], QFile::encodeName(cursor).toStdString());
        const IconReadResult back = ReadIconFile(QFile::encodeName(cursor).toStdString());
        QVERIFY(back.canvas == picture);
        QCOMPARE(back.hotspotX, 9);
        QCOMPARE(back.hotspotY, 4);

        // From then on Save writes that cursor without asking for a name.
        prompter.questions.clear();
        // The dialog still opens and needs its OK, but no new path answer is given: the name has
        // to come from the document.
        OnNextModal<SaveDialog>([](SaveDialog* d) { d->OkButton()->click(); });
        window.MenuAction(commands::kSave)->trigger();
        QVERIFY(prompter.questions.isEmpty());
    }
};

QTEST_MAIN(TestXcursorWindow)
#include "test_xcursor_window.moc"
