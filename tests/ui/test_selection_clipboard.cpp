// The selection tool and the Edit menu through the real window: the outline
// and the move cursor on the grid, Delete and Escape on the grid, Cut, Copy and
// Paste through the clipboard (in-process on the offscreen platform), and Undo
// and the save question after each.
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "ui/main_window/drawing_tools.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/tools/grid_controller.h"
#include "ui/tools/tool_palette.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

namespace {

// Green sits in the middle byte, so the value reads the same in either byte order and matches
// qRgb(0, 255, 0) on the shown grid.
constexpr Colour kGreen = 0x00FF00;

// The buffer writes straight into bytes through the pointer, so the array is filled once save
// returns. PNG is lossless and keeps the alpha that the paste test depends on.
QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG that claims width by height RGBA pixels and carries no picture data:
// a decoder that checks its allocation first refuses it at once.
QByteArray PngClaiming(quint32 width, quint32 height) {
    // The checksum PNG requires on every chunk. The cast to quint8 matters: a negative char would
    // be sign-extended and disturb the upper bits of crc.
    auto crc32 = [](const QByteArray& bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (char c : bytes) {
            crc ^= static_cast<quint8>(c);
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
    auto be32 = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    // The length counts only the body, while the checksum covers the type and the body. Both must
    // be right, or a decoder could refuse the file for damage instead of for its size.
    auto chunk = [&](const char* type, const QByteArray& body) {
        const QByteArray typed = QByteArray(type) + body;
        return be32(static_cast<quint32>(body.size())) + typed + be32(crc32(typed));
    };
    // The explicit length 5 is needed because the literal contains zero bytes, and a QByteArray
    // made from a bare pointer ends at the first one. With the two sizes the header has the 13
    // bytes IHDR requires.
    const QByteArray header = be32(width) + be32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", {});
}

// A shown main window, 16 grid pixels per cell, with the selection tool and a
// green 4 by 4 square at 2,2.
struct Fixture : WindowFixture {
    // The base class is constructed before this member, so window already exists when its grid is
    // fetched.
    GridWidget* grid = window.grid();
    explicit Fixture(Prompter& prompter = NoQuestions()) : WindowFixture(prompter) {
        // The right and bottom edges are exclusive: 2 to 6 fills cells 2, 3, 4 and 5. This writes
        // to the canvas directly, past the window, so RePaint must follow before the grid's
        // picture is read.
        raster::FillRect(editor().document.canvas, {2, 2, 6, 6}, kGreen);
        window.RePaint();
        window.drawingTools().Palette()->ChooseToolIndex(0);
        // The clipboard is shared by the whole process. Without this, a picture left by one test
        // would reach the next, and the empty paste test would find something to paste.
        QGuiApplication::clipboard()->clear();
    }
    // The centre of a cell in grid pixels: cell 2,2 gives 40,40. The centre stays clear of the
    // outline drawn along cell edges.
    QPoint Cell(int cx, int cy) const { return {cx * 16 + 8, cy * 16 + 8}; }
    // Both end cells belong to the selection, so a drag from cell 1 to cell 4 selects four
    // columns. A drag that starts inside an existing selection moves the block instead.
    void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(grid, button, {}, from);
        Move(to, button);
        QTest::mouseRelease(grid, button, {}, to);
    }
    // A move changes no button, so the event's own button is NoButton and held carries those still
    // down; NoButton there makes it a plain hover. sendEvent returns after the grid has handled
    // it, so checks can follow at once.
    void Move(QPoint at, Qt::MouseButtons held) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), grid->mapToGlobal(QPointF(at)),
                         Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(grid, &move);
    }
    // In these tests mnuEdit_0 is undo, and mnuEdit_2, 3 and 4 are Cut, Copy and Paste.
    void Menu(const char* name) { window.MenuAction(QLatin1String(name))->trigger(); }
    Colour At(int x, int y) { return editor().document.canvas.GetPixel(x, y); }
    // Reads the painted picture in grid pixels, whereas At reads the canvas in cells. Checking
    // both catches a change that was made but not repainted.
    QRgb Shown(QPoint at) { return grid->Shown().pixel(at); }
};

}  // namespace

class SelectionClipboardTest : public QObject {
    Q_OBJECT

  private slots:
    // The limit the program sets in main.
    void initTestCase() { QImageReader::setAllocationLimit(512); }

    // Checked with no selection and an empty clipboard, so the items may not depend on either.
    void TheEditItemsAreEnabled() {
        Fixture f;
        for (const char* name : {"mnuEdit_2", "mnuEdit_3", "mnuEdit_4"})
            QVERIFY2(f.window.MenuAction(QLatin1String(name))->isEnabled(), name);
    }

    void ASelectionShowsItsOutlineAndTheMoveCursor() {
        Fixture f;
        f.Drag(f.Cell(2, 2), f.Cell(5, 5));
        QVERIFY(f.editor().selection.HasSelection);
        // The dotted outline inverts the grid's first pixel at the corner.
        QCOMPARE(f.Shown({32, 32}), qRgb(255, 0, 255));
        // Eight pixels further in, the fill is not inverted: only the outline changes what is
        // shown.
        QCOMPARE(f.Shown({40, 40}), qRgb(0, 255, 0));
        GridController* controller = f.window.drawingTools().Controller();
        f.Move(f.Cell(3, 3), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 7);
        QCOMPARE(f.grid->cursor().hotSpot(), QPoint(16, 16));
        f.Move(f.Cell(8, 8), Qt::NoButton);
        QCOMPARE(controller->GridCursorIndex(), 0);
        // Escape takes the outline away at once.
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QVERIFY(!f.editor().selection.HasSelection);
        // The test itself asks for no repaint here, so the key press has to cause it.
        QCOMPARE(f.Shown({32, 32}), qRgb(0, 255, 0));
    }

    void MovingTheBlockAndUndo() {
        Fixture f;
        f.Drag(f.Cell(2, 2), f.Cell(5, 5));
        f.Drag(f.Cell(2, 2), f.Cell(20, 10));
        // The block moves by 18,8, so cells 2 to 5 land on columns 20 to 23 and rows 10 to 13. The
        // two opposite corners are checked.
        QCOMPARE(f.At(20, 10), kGreen);
        QCOMPARE(f.At(23, 13), kGreen);
        QCOMPARE(f.At(2, 2), TransparentKey);
        QCOMPARE(f.Shown(f.Cell(23, 13)), qRgb(0, 255, 0));
        // The vacated cells are shown in the colour that stands for transparency.
        QCOMPARE(f.Shown(f.Cell(3, 3)), qRgb(255, 192, 128));
        f.Menu("mnuEdit_0");
        QCOMPARE(f.At(2, 2), kGreen);
        QCOMPARE(f.At(20, 10), TransparentKey);
    }

    void DeleteClearsTheSelectionAndCanBeUndone() {
        Fixture f;
        f.Drag(f.Cell(3, 3), f.Cell(4, 4));
        // Cleared after the drag, so the flag checked below can only come from Delete.
        f.editor().document.Modified = false;
        QTest::keyClick(f.grid, Qt::Key_Delete);
        QCOMPARE(f.At(3, 3), TransparentKey);
        QCOMPARE(f.At(2, 2), kGreen);
        QVERIFY(f.editor().selection.HasSelection);  // the selection stays
        QVERIFY(f.editor().document.Modified);
        QCOMPARE(f.Shown(f.Cell(4, 4)), qRgb(255, 192, 128));
        QVERIFY(f.window.MenuAction(commands::kUndo)->isEnabled());
        f.Menu("mnuEdit_0");
        QCOMPARE(f.At(3, 3), kGreen);
        // Without a selection Delete does nothing.
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QTest::keyClick(f.grid, Qt::Key_Delete);
        QCOMPARE(f.At(3, 3), kGreen);
    }

    void CopyPutsTheSelectedPixelsOnTheClipboard() {
        Fixture f;
        f.editor().document.Modified = false;
        f.Drag(f.Cell(1, 1), f.Cell(4, 4));  // one column and row of transparency
        f.editor().document.Modified = false;
        f.Menu("mnuEdit_3");
        // The selection starts at 1,1, so pixel 0,0 of the copy is canvas cell 1,1 and pixel 1,1
        // is the green corner at 2,2.
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(4, 4));
        QCOMPARE(copied.pixel(0, 0), qRgb(255, 192, 128));  // the key colour
        QCOMPARE(copied.pixel(1, 1), qRgb(0, 255, 0));
        QVERIFY(!f.editor().document.Modified);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat("image/png"));
        QVERIFY(data->hasFormat("image/bmp"));
        // Without a selection: the whole image.
        QTest::keyClick(f.grid, Qt::Key_Escape);
        f.Menu("mnuEdit_3");
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(32, 32));
    }

    void CutCopiesClearsAndCanBeUndone() {
        Fixture f;
        f.Drag(f.Cell(2, 2), f.Cell(3, 3));
        f.editor().document.Modified = false;
        f.Menu("mnuEdit_2");
        QCOMPARE(QGuiApplication::clipboard()->image().pixel(0, 0), qRgb(0, 255, 0));
        QCOMPARE(f.At(2, 2), TransparentKey);
        // Cell 4,4 lies just outside the selected 2 by 2 block and must survive the cut.
        QCOMPARE(f.At(4, 4), kGreen);
        QVERIFY(f.editor().document.Modified);
        f.Menu("mnuEdit_0");
        QCOMPARE(f.At(2, 2), kGreen);
    }

    void PasteTakesAPngWithAlphaAtTheTopLeft() {
        Fixture f;
        // Wider than the 32-pixel canvas, so columns 32 to 39 must be cut off without harm to the
        // rest.
        QImage picture(40, 3, QImage::Format_ARGB32);
        picture.fill(qRgba(0, 0, 255, 255));
        picture.setPixel(0, 0, qRgba(255, 0, 0, 127));      // below 128: transparent
        picture.setPixel(1, 0, qRgba(255, 255, 255, 128));  // kept
        // The clipboard takes ownership of the object in setMimeData, so the test must not delete
        // it.
        auto* data = new QMimeData;
        data->setData("image/png", Png(picture));
        QGuiApplication::clipboard()->setMimeData(data);
        f.editor().document.Modified = false;
        f.Drag(f.Cell(10, 10), f.Cell(12, 12));  // a selection does not matter
        f.editor().document.Modified = false;
        f.Menu("mnuEdit_4");
        QCOMPARE(f.At(0, 0), TransparentKey);
        // Alpha 128 gives full white, not a blend: a pixel is either kept whole or becomes the
        // key.
        QCOMPARE(f.At(1, 0), raster::Rgb(255, 255, 255));
        QCOMPARE(f.At(31, 2), raster::Rgb(0, 0, 255));
        QCOMPARE(f.At(2, 3), kGreen);  // below the picture: as it was
        QVERIFY(f.editor().document.Modified);
        QCOMPARE(f.Shown(f.Cell(31, 2)), qRgb(0, 0, 255));
        f.Menu("mnuEdit_0");
        QCOMPARE(f.At(31, 2), TransparentKey);
    }

    void PasteOfNothingOrOfAnUnreadablePicture() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        // A copy by value, so later changes to the document cannot alter what is compared.
        const Canvas before = f.editor().document.canvas;
        f.Menu("mnuEdit_4");  // an empty clipboard
        QCOMPARE(f.editor().document.canvas, before);
        QVERIFY(!f.editor().document.Modified);
        QVERIFY(prompter.questions.isEmpty());

        // A picture far beyond the decoding limit: a message, nothing changes.
        auto* data = new QMimeData;
        // At four bytes a pixel this claims 3.6 billion bytes, far above the limit of 512
        // megabytes set in initTestCase.
        data->setData("image/png", PngClaiming(30000, 30000));
        QGuiApplication::clipboard()->setMimeData(data);
        f.Menu("mnuEdit_4");
        QCOMPARE(f.editor().document.canvas, before);
        QVERIFY(!f.editor().document.Modified);
        // The count covers both pastes: the empty one added nothing, the unreadable one a single
        // message.
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
    }

    void EditCommandsWaitForTheDragToEnd() {
        Fixture f;
        f.Drag(f.Cell(2, 2), f.Cell(5, 5));
        // The press lands inside the selection and the move lifts the block; the button stays down
        // while Delete and Cut are tried.
        QTest::mousePress(f.grid, Qt::LeftButton, {}, f.Cell(2, 2));
        f.Move(f.Cell(10, 10), Qt::LeftButton);
        QTest::keyClick(f.grid, Qt::Key_Delete);
        f.Menu("mnuEdit_2");
        QCOMPARE(f.At(10, 10), kGreen);  // the lifted block is untouched
        QTest::mouseRelease(f.grid, Qt::LeftButton, {}, f.Cell(10, 10));
        // The opposite corner of the block, 10 + 3, shows that the whole block arrived after the
        // ignored commands.
        QCOMPARE(f.At(13, 13), kGreen);
    }

    void TheSaveQuestionFollowsAPaste() {
        ScriptedPrompter prompter;
        Fixture f(prompter);
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        f.editor().document.Modified = false;
        f.Menu("mnuEdit_4");
        // The answer must be queued before the menu item is triggered, because the question is
        // asked during that call.
        prompter.messageAnswers = {MessageAnswer::Cancel};
        f.Menu("mnuFile_0");
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Do you want to save changes ?"));
    }
};

QTEST_MAIN(SelectionClipboardTest)
#include "test_selection_clipboard.moc"
