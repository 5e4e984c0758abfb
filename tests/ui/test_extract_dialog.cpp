// frmExtract: the grid of icons for 9, 10 and 12 icons and its scroll bar, a
// click in the empty cells and at the grid's edge, Extract without a click,
// executables and the associated icon, nothing extractable, and File >
// Extract from file leaving the picture unchanged.
#include <sys/stat.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QIcon>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "core/iconfile/icon_writer.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/accessories/extract_dialog.h"
#include "ui/accessories/folder_list.h"
#include "ui/file/file_commands.h"
#include "ui/file/icon_loader.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/registry.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

namespace {

Colour ColourOf(int i) { return raster::Rgb(20 * i, 255 - 20 * i, 7 * i); }

// An icon file of count 32 by 32 images, image i all ColourOf(i).
QString WriteIcons(const QTemporaryDir& dir, int count) {
    std::vector<std::vector<std::uint8_t>> images;
    for (int i = 0; i < count; ++i) {
        Canvas canvas(32, 32);
        canvas.Fill(ColourOf(i));
        const auto bytes = BuildIconFileBytes(canvas, 24, 0);
        images.emplace_back(bytes.begin() + 22, bytes.end());
    }
    QByteArray file(6, '\0');
    file[2] = 1;
    file[4] = static_cast<char>(count);
    std::uint32_t offset = 6 + 16 * count;
    for (const auto& image : images) {
        char entry[16] = {32, 32, 0, 0, 1, 0, 24, 0};
        const auto size = static_cast<std::uint32_t>(image.size());
        for (int b = 0; b < 4; ++b) {
            entry[8 + b] = static_cast<char>(size >> (8 * b));
            entry[12 + b] = static_cast<char>(offset >> (8 * b));
        }
        file.append(entry, 16);
        offset += size;
    }
    for (const auto& image : images)
        file.append(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
    const QString path = dir.filePath(QString("icons%1.ico").arg(count));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) qFatal("cannot write");
    return path;
}

}  // namespace

class ExtractDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::optional<ScriptedPrompter> prompter_;

  private slots:
    void init() {
        prompter_.emplace();
        RegWriteString(kFoldersKey, kExtractFolder, QString());  // no remembered folder
    }
    void cleanup() { prompter_.reset(); }

    // The chain from the root to the folder shown, then its subfolders, each
    // level a few pixels further in; a click on an entry shows that folder.
    void folderListShowsTheChainAndTheSubfolders() {
        QTemporaryDir base(QDir::tempPath() + "/gcXXXXXX");
        QString deepest = base.path();
        while (deepest.count(u'/') < 5) deepest += "/abcdefghijkl";
        QVERIFY(QDir().mkpath(deepest + "/zeta"));
        QVERIFY(QDir().mkpath(deepest + "/Alpha"));
        QVERIFY(testing::WriteAll(deepest + "/not a folder", "x"));
        ExtractDialog dialog(*prompter_, nullptr, deepest);
        dialog.show();
        FolderList* list = dialog.Folders();
        QCOMPARE(list->geometry(), QRect(8, 40, 145, 171));

        QStringList chain{"/"};
        for (const QString& name : deepest.split(u'/', Qt::SkipEmptyParts))
            chain << (chain.size() == 1 ? "" : chain.last()) + "/" + name;
        const QStringList expected = chain + QStringList{deepest + "/Alpha", deepest + "/zeta"};
        QCOMPARE(list->count(), expected.size());
        for (int row = 0; row < list->count(); ++row) {
            QCOMPARE(list->PathAt(row), expected[row]);
            QCOMPARE(list->item(row)->toolTip(), expected[row]);
            QCOMPARE(list->LevelAt(row), std::min<int>(row, chain.size()));
        }
        QCOMPARE(list->currentRow(), chain.size() - 1);
        QVERIFY(FolderList::kIndent <= 8);

        // The deepest name is whole inside the list, without scrolling.
        const QModelIndex deep = list->model()->index(chain.size() - 1, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list->iconSize();
        QVERIFY2(list->itemDelegate()->sizeHint(option, deep).width() <= list->viewport()->width(),
                 qPrintable(QString::number(list->itemDelegate()->sizeHint(option, deep).width())));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);

        // Up to the root, then down into a subfolder; the file list follows,
        // and the list stays where the user took it.
        const QRect rootEntry = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rootEntry.center());
        QCOMPARE(list->Folder(), QStringLiteral("/"));
        QCOMPARE(list->LevelAt(1), 1);
        QTest::qWait(200);
        QCOMPARE(list->Folder(), QStringLiteral("/"));
        auto* files = qobject_cast<QFileSystemModel*>(dialog.FileList()->model());
        QCOMPARE(files->filePath(dialog.FileList()->rootIndex()), QStringLiteral("/"));
        emit list->folderChosen(chain[2]);
        QCOMPARE(list->Folder(), chain[2]);
        QCOMPARE(files->filePath(dialog.FileList()->rootIndex()), chain[2]);
    }

    void fileListHoldsRegularFilesAndLinksToThem() {
        QTemporaryDir special;
        QVERIFY(testing::MakeSpecialFiles(special.path(), ".ico"));
        QVERIFY(QDir(special.path()).mkdir("folder"));
        ExtractDialog dialog(*prompter_, nullptr, special.path());
        auto* files = qobject_cast<QFileSystemModel*>(dialog.FileList()->model());
        const QModelIndex root = dialog.FileList()->rootIndex();
        QTRY_VERIFY(files->rowCount(root) > 0);
        QTest::qWait(100);
        QStringList shown;
        for (int row = 0; row < files->rowCount(root); ++row)
            shown << files->fileName(files->index(row, 0, root));
        shown.sort();
        QCOMPARE(shown, (QStringList{"link.ico", "real.ico"}));
    }

    // A folder once shown keeps no place in its parent's file list.
    void fileListLeavesOutFoldersShownBefore() {
        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkpath("child/grandchild"));
        QVERIFY(testing::WriteAll(parent.path() + "/real.ico", "x"));
        ExtractDialog dialog(*prompter_, nullptr, parent.path() + "/child/grandchild");
        emit dialog.Folders()->folderChosen(parent.path());
        auto* files = qobject_cast<QFileSystemModel*>(dialog.FileList()->model());
        // The model loads as it likes: wait until the list is whole (the folder
        // shown before stays in it for good when it is not left out).
        const auto shown = [&] {
            const QModelIndex root = dialog.FileList()->rootIndex();
            QStringList names;
            for (int row = 0; row < files->rowCount(root); ++row)
                names << files->fileName(files->index(row, 0, root));
            return names;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringList{"real.ico"}, 10000);
    }

    void opensInTheFolderLastShown() {
        QTemporaryDir other;
        {
            ExtractDialog dialog(*prompter_, nullptr, other.path());
            dialog.reject();
        }
        ExtractDialog again(*prompter_, nullptr);
        QCOMPARE(again.Folders()->Folder(), other.path());
        again.reject();
        RegWriteString(kFoldersKey, kExtractFolder, other.path() + "/gone");
        ExtractDialog home(*prompter_, nullptr);
        QCOMPARE(home.Folders()->Folder(), QDir::homePath());
    }

    void gridRowsAndScrollRange() {
        struct Case {
            int icons, maximum;
            bool enabled;
        };
        for (const Case c : {Case{9, 0, false}, Case{10, 1, true}, Case{12, 1, true}}) {
            ExtractDialog dialog(*prompter_, nullptr, dir_.path());
            dialog.ShowFile(WriteIcons(dir_, c.icons));
            QCOMPARE(dialog.IconCount(), c.icons);
            QCOMPARE(dialog.ScrollBar()->maximum(), c.maximum);
            QCOMPARE(dialog.ScrollBar()->isEnabled(), c.enabled);
            QCOMPARE(dialog.Grid()->height(), c.icons > 9 ? 128 : 96);
            dialog.ScrollBar()->setValue(c.maximum);
            QCOMPARE(dialog.Grid()->y(), -32 * c.maximum);
            // The cells are drawn from the icons: cell 4 is icon 4's colour.
            QTRY_COMPARE(dialog.CellsDecoded(), c.icons);
            const QImage grab = dialog.Grid()->grab().toImage();
            QCOMPARE(QColor(grab.pixel(32 + 10, 32 + 10)).red(), raster::RedOf(ColourOf(4)));
        }
    }

    void clicksChooseOnlyIconCells() {
        ExtractDialog dialog(*prompter_, nullptr, dir_.path());
        dialog.ShowFile(WriteIcons(dir_, 10));
        QCOMPARE(dialog.SelectedIcon(), 0);
        QVERIFY(dialog.SelectionRect().isEmpty());
        QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, QPoint(40, 70));  // icon 7
        QCOMPARE(dialog.SelectedIcon(), 7);
        QCOMPARE(dialog.SelectionRect(), QRect(32, 64, 32, 32));
        // The empty cells after the last icon, and the grid's edge, change nothing.
        for (const QPoint p : {QPoint(40, 100), QPoint(80, 100), QPoint(0, 40), QPoint(40, 0)}) {
            QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, p);
            QCOMPARE(dialog.SelectedIcon(), 7);
        }
        // Dragging with the left button moves the highlight.
        QMouseEvent move(QEvent::MouseMove, QPointF(10, 100), QPointF(), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(dialog.Grid(), &move);
        QCOMPARE(dialog.SelectedIcon(), 9);
        dialog.Extract();
        QCOMPARE(dialog.Result()->GetPixel(5, 5), ColourOf(9));
    }

    // The cells are decoded off the window's thread: while the decoding is
    // held back the window shows and answers with empty cells, Extract takes
    // the cell chosen all the same, and the cells appear once it goes on.
    void cellsAreDecodedOffTheWindowsThread() {
        const QString icons = WriteIcons(dir_, 12);
        ExtractDialog held(*prompter_, nullptr, dir_.path());
        held.HoldDecoding(true);
        held.ShowFile(icons);
        QTest::qWait(50);
        QCOMPARE(held.CellsDecoded(), 0);
        QCOMPARE(held.Grid()->grab().toImage().pixel(32 + 10, 32 + 10), qRgb(255, 255, 255));
        QTest::mouseClick(held.Grid(), Qt::LeftButton, {}, QPoint(40, 40));  // icon 4
        held.Extract();
        QVERIFY(held.Result());
        QCOMPARE(held.Result()->GetPixel(5, 5), ColourOf(4));

        ExtractDialog released(*prompter_, nullptr, dir_.path());
        released.HoldDecoding(true);
        released.ShowFile(icons);
        released.HoldDecoding(false);
        QTRY_COMPARE(released.CellsDecoded(), 12);
        const QImage cells = released.Grid()->grab().toImage();
        QCOMPARE(QColor(cells.pixel(32 + 10, 32 + 10)).red(), raster::RedOf(ColourOf(4)));
        // Another file in the meantime: only its cells arrive.
        released.HoldDecoding(true);
        released.ShowFile(WriteIcons(dir_, 3));
        released.HoldDecoding(false);
        QTRY_COMPARE(released.CellsDecoded(), 3);
        QTest::qWait(50);
        QCOMPARE(released.CellsDecoded(), 3);
    }

    void extractWithoutAClickTakesIconZero() {
        ExtractDialog dialog(*prompter_, nullptr, dir_.path());
        dialog.ShowFile(WriteIcons(dir_, 12));
        dialog.Extract();
        QVERIFY(dialog.Result());
        QCOMPARE(dialog.Result()->GetPixel(0, 0), ColourOf(0));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void executablesAndTheAssociatedIcon() {
        const QString exe = QString(GC_EXE_FIXTURES_DIR) + "/pe64.exe";
        if (QFile::exists(exe)) {
            ExtractDialog dialog(*prompter_, nullptr, dir_.path());
            dialog.ShowFile(exe);
            QCOMPARE(dialog.IconCount(), 5);
            // Group #1 on the white grid: transparent white, inverting white black.
            QTRY_COMPARE(dialog.CellsDecoded(), 5);
            const QImage cells = dialog.Grid()->grab().toImage();
            QCOMPARE(cells.pixel(32, 0), qRgb(255, 255, 255));
            QCOMPARE(cells.pixel(33, 0), qRgb(0, 0, 0));
            QCOMPARE(cells.pixel(35, 0), qRgb(255, 0, 0));
            QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, QPoint(40, 10));
            dialog.Extract();
            QCOMPARE(dialog.Result()->GetPixel(1, 0), raster::Rgb(0, 63, 127));  // inverting white
        }
        // A file without icons of its own offers the theme's icon for its type.
        QFile text(dir_.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("plain text\n");
        text.close();
        if (AssociatedIcon(text.fileName()).isNull()) QSKIP("no icon theme installed");
        ExtractDialog dialog(*prompter_, nullptr, dir_.path());
        dialog.ShowFile(text.fileName());
        QCOMPARE(dialog.IconCount(), 1);
        dialog.Extract();
        QVERIFY(dialog.Result());
        QVERIFY(prompter_->questions.isEmpty());
        // A FIFO is never opened for reading, so the window does not freeze on it.
        const QString fifo = dir_.filePath("pipe");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        ExtractDialog other(*prompter_, nullptr, dir_.path());
        other.ShowFile(fifo);
        QVERIFY(other.IconCount() <= 1);
    }

    void menuItemLeavesThePictureUnchanged() {
        TestWindow window(*prompter_);
        Editor& editor = window.editor();
        editor.document.Modified = true;
        prompter_->messageAnswers << MessageAnswer::No;  // the save question
        const QString icons = WriteIcons(dir_, 3);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<ExtractDialog*>(QApplication::activeModalWidget());
            if (!dialog) qFatal("no dialog");
            dialog->ShowFile(icons);
            QTest::mouseClick(dialog->findChild<QPushButton*>("cmdExtract"), Qt::LeftButton);
        });
        window.MenuAction(commands::kExtractFromFile)->trigger();
        QCOMPARE(editor.document.canvas.GetPixel(3, 3), ColourOf(0));
        QVERIFY(!editor.document.Modified);
        QCOMPARE(prompter_->questions.size(), 1);
        // New asks nothing now.
        window.MenuAction(commands::kNew)->trigger();
        QCOMPARE(prompter_->questions.size(), 1);

        // Cancel, and Escape, leave the picture alone.
        const Canvas before = editor.document.canvas;
        QTimer::singleShot(
            0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        window.MenuAction(commands::kExtractFromFile)->trigger();
        QCOMPARE(editor.document.canvas, before);
    }

    // Last: takes the icon theme away for the rest of the program.
    void nothingExtractable() {
        QFile text(dir_.filePath("plain.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.close();
        AssociatedIcon(text.fileName());  // the stock theme is looked up once
        QIcon::setThemeSearchPaths({dir_.filePath("no-icons")});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName("none");
        QIcon::setFallbackThemeName("none");
        ExtractDialog dialog(*prompter_, nullptr, dir_.path());
        dialog.ShowFile(WriteIcons(dir_, 10));
        dialog.ShowFile(text.fileName());
        QCOMPARE(dialog.IconCount(), 0);  // cleared: no blank cell can be highlighted
        QTest::mouseClick(dialog.Grid(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(dialog.SelectionRect().isEmpty());
        dialog.Extract();
        QVERIFY(!dialog.Result());
        QCOMPARE(prompter_->questions.size(), 1);
        QCOMPARE(prompter_->questions[0].text, QString("No icon can be extracted from this file."));
    }
};

QTEST_MAIN(ExtractDialogTest)
#include "test_extract_dialog.moc"
