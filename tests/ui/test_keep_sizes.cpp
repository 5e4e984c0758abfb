// Saving a file of several sizes from the window: the other images kept byte
// for byte beside the edit unless the save dialog's box is unchecked, and a
// new picture saved as one image.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/file/file_commands.h"
#include "ui/file/save_dialog.h"
#include "ui/main_window/main_window.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;

namespace {

using Images = std::vector<StoredIconImage>;

// Reads the file back with the project's own reader, so that tests can compare entries and data
// image by image. The images own their data, while the span only points into bytes.
Images ImagesOf(const QString& path) {
    const QByteArray bytes = ReadAll(path);
    return ReadStoredImages(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                      static_cast<std::size_t>(bytes.size())));
}

// An icon of 16, 32 (8 bits), 48 and 256 pixels, the 32 by 32 one red.
QString WriteMultiSize(const QTemporaryDir& dir) {
    Canvas red(32, 32);
    red.Fill(raster::Rgb(255, 0, 0));
    const int made[] = {16, 48, 256};
    Images images =
        ReadStoredImages(BuildSizesFileBytes(MakeCanvas(), made, 32, PaletteNone, std::nullopt));
    const auto single = BuildIconFileBytes(red, 8, PaletteNone);
    StoredIconImage of32;
    // A file of one icon is a 6 byte header, a 16 byte directory entry and then the image, so the
    // entry is bytes 6 to 21 and the data starts at 22.
    std::copy(single.begin() + 6, single.begin() + 22, of32.entry.begin());
    of32.data.assign(single.begin() + 22, single.end());
    // Position 1 gives the order 16, 32, 48, 256, which the tests rely on when they look for the
    // edit at index 1.
    images.insert(images.begin() + 1, of32);
    const auto bytes = AssembleIconFile(1, images);
    const QString path = dir.filePath("app.ico");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

// The save dialog as it stood while open, copied out because the checks run after it has closed.
// Another AnswerSave with the same Shown overwrites it.
struct Shown {
    bool boxVisible = false;
    QString boxText;
    QSize size;
    QPoint okAt;
};

// Answers the next frmSave at depthIndex, keeping the other sizes or not.
void AnswerSave(Shown& shown, int depthIndex, bool keep) {
    // To be set up before the save command is triggered, as the dialog is modal and has to be
    // answered while it is open. shown is held by reference and must live until then.
    OnNextModal<SaveDialog>([&shown, depthIndex, keep](SaveDialog* d) {
        shown.boxVisible = d->KeepSizesBox()->isVisible();
        shown.boxText = d->KeepSizesBox()->text();
        shown.size = d->size();
        shown.okAt = d->OkButton()->pos();
        d->SaveAsList()->setCurrentIndex(depthIndex);
        // Nothing here checks the box; keep leaves it as it opens, so the tests that keep the
        // sizes also show that it starts checked.
        if (!keep) d->KeepSizesBox()->setChecked(false);
        d->OkButton()->click();
    });
}

}  // namespace

class TestKeepSizes : public QObject {
    Q_OBJECT
  private slots:
    void saveKeepsTheOtherSizesByteForByte() {
        QTemporaryDir dir;
        const QString path = WriteMultiSize(dir);
        const Images before = ImagesOf(path);
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        prompter.pathAnswers = {path};
        window.MenuAction(commands::kOpen)->trigger();
        window.editor().document.canvas.SetPixel(3, 4, raster::Rgb(0, 0, 255));
        // SetPixel on the canvas goes past the editing commands, so the flag is set by hand; the
        // later check that saving clears it needs it to be true first.
        window.editor().document.Modified = true;

        Shown shown;
        AnswerSave(shown, 3, true);  // 24 bit
        window.MenuAction(commands::kSave)->trigger();
        QVERIFY(shown.boxVisible);
        QCOMPARE(shown.boxText, QStringLiteral("Keep the other sizes (16, 48, 256)"));
        QCOMPARE(shown.size.height(), 178 + 26);
        QCOMPARE(shown.okAt, QPoint(136, 114));  // nothing else moved

        const Images after = ImagesOf(path);
        QCOMPARE(after.size(), std::size_t{4});
        // Index 1 is left out because it is the edit. Only 8 bytes of each entry are compared: the
        // other 8 hold the data's length and offset, and the offsets after the 32 by 32 image move
        // when it grows from 8 to 24 bits.
        for (const auto& [at, from] : {std::pair{0, 0}, {2, 2}, {3, 3}}) {
            QCOMPARE(after[static_cast<std::size_t>(at)].data,
                     before[static_cast<std::size_t>(from)].data);
            QVERIFY(std::equal(after[static_cast<std::size_t>(at)].entry.begin(),
                               after[static_cast<std::size_t>(at)].entry.begin() + 8,
                               before[static_cast<std::size_t>(from)].entry.begin()));
        }
        // The 32 by 32 image is the edit, at 24 bits.
        QCOMPARE(after[1].entry[6], std::uint8_t{24});
        const IconReadResult reread = ReadIconFile(ToEditorPath(path));
        QCOMPARE(reread.canvas, window.editor().document.canvas);
        QCOMPARE(reread.canvas.GetPixel(3, 4), raster::Rgb(0, 0, 255));
        QVERIFY(!window.editor().document.Modified);

        // Unchecked: the file holds the one image, and the next save offers no box.
        AnswerSave(shown, 1, false);
        window.MenuAction(commands::kSave)->trigger();
        QCOMPARE(ReadAll(path).size(), IconFileSize(4));
        // keep is true, yet no box is there to stay checked: the unchecked save before it dropped
        // the other images.
        AnswerSave(shown, 1, true);
        window.MenuAction(commands::kSave)->trigger();
        QVERIFY(!shown.boxVisible);
        QCOMPARE(shown.size, QSize(224, 178));
    }

    void saveAsKeepsThemAndNewForgetsThem() {
        QTemporaryDir dir;
        const QString path = WriteMultiSize(dir);
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        prompter.pathAnswers = {path};
        window.MenuAction(commands::kOpen)->trigger();

        Shown shown;
        const QString copy = dir.filePath("copy.ico");
        prompter.pathAnswers = {copy};
        AnswerSave(shown, 4, true);  // 32 bit (alpha)
        window.MenuAction(commands::kSaveAs)->trigger();
        QVERIFY(shown.boxVisible);
        const Images kept = ImagesOf(copy);
        QCOMPARE(kept.size(), std::size_t{4});
        QCOMPARE(kept[1].entry[6], std::uint8_t{32});

        // New must drop the images held from app.ico: the box stays hidden, and the file saved
        // next is exactly as long as one 24 bit icon.
        window.MenuAction(commands::kNew)->trigger();
        const QString fresh = dir.filePath("new.ico");
        prompter.pathAnswers = {fresh};
        AnswerSave(shown, 3, true);
        window.MenuAction(commands::kSaveAs)->trigger();
        QVERIFY(!shown.boxVisible);
        QCOMPARE(ReadAll(fresh).size(), IconFileSize(24));
    }

    void aCursorKeepsItsOtherSizesAndTheirHotspots() {
        QTemporaryDir dir;
        const int sizes[] = {16, 32, 48};
        // The hotspot is given for the 32 pixel image and scaled for the others: x becomes 10 * 16
        // / 32 = 5 and y becomes 20 * 48 / 32 = 30.
        const auto bytes =
            BuildSizesFileBytes(MakeCanvas(), sizes, 32, PaletteNone, FileHotspot{10, 20});
        const QString path = dir.filePath("pointer.cur");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        // Closed by hand, since file stays in scope while the window reads and rewrites the same
        // path.
        file.close();
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        prompter.pathAnswers = {path};
        window.MenuAction(commands::kOpen)->trigger();
        OnNextModal<SaveDialog>([](SaveDialog* d) {
            d->HotXText()->setText("3");
            d->OkButton()->click();
        });
        window.MenuAction(commands::kSave)->trigger();
        const Images after = ImagesOf(path);
        QCOMPARE(after.size(), std::size_t{3});
        QCOMPARE(gc::ui::testing::Le16(ReadAll(path), 2), 2);
        // 16 and 48 as they were (hotspots 5,10 and 15,30); the edit at 3,20.
        QCOMPARE(after[0].entry[4], std::uint8_t{5});
        // In a cursor's entry bytes 4 and 6 are the low bytes of the hotspot's x and y, where an
        // icon has its planes and bit count.
        QCOMPARE(after[2].entry[6], std::uint8_t{30});
        QCOMPARE(after[1].entry[4], std::uint8_t{3});
        QCOMPARE(after[1].entry[6], std::uint8_t{20});
    }

    void aFileOfOnly32SavesAsAlways() {
        QTemporaryDir dir;
        const QString path = dir.filePath("two32.ico");
        QFile::copy(QStringLiteral(GC_FIXTURES_DIR "/multi_8_24.ico"), path);
        // QFile::copy carries the permissions over too, so a read-only fixture would give a copy
        // that Save could not write.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        prompter.pathAnswers = {path};
        window.MenuAction(commands::kOpen)->trigger();
        Shown shown;
        AnswerSave(shown, 3, true);
        window.MenuAction(commands::kSave)->trigger();
        QVERIFY(!shown.boxVisible);
        QCOMPARE(ReadAll(path).size(), IconFileSize(24));
    }
};

QTEST_MAIN(TestKeepSizes)
#include "test_keep_sizes.moc"
