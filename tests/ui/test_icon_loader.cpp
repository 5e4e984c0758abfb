// Opening a file into the editor from the window side: the caption, the
// document state, the recent list, and the associated-icon fallback for files
// that hold no picture we can decode.
#include <QIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <fstream>

#include "core/canvas/editor.h"
#include "core/io/unfinished_save.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/edit/edit_path.h"
#include "ui/file/icon_loader.h"
#include "ui/platform/prompter.h"

using namespace gc;

namespace {

// GC_FIXTURES_DIR must be defined as a string literal at compile time, because it is joined to "/"
// by literal concatenation.
QString Fixture(const char* name) { return QStringLiteral(GC_FIXTURES_DIR "/") + name; }

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Each slot builds its own Editor, EditPath and QWidget, so no document state carries over between
// tests. The Editor is declared before the EditPath constructed from it and so outlives it.
class TestIconLoader : public QObject {
    Q_OBJECT

  private slots:
    void OpenSetsCaptionStateAndRecentList() {
        Editor editor;
        ui::EditPath edits(editor);
        QWidget window;
        // Set beforehand so that the check after the load shows the flag being cleared, not merely
        // never set.
        editor.document.Modified = true;
        const QString path = Fixture("std24.ico");
        QVERIFY(ui::LoadIconFile(edits, editor.RecentFiles, ui::SystemPrompter(), &window, path));
        // The window is never shown; ShownTitle calls winId() first, which creates the native
        // window whose title is read here.
        QCOMPARE(gc::ui::testing::ShownTitle(window), path + QStringLiteral(" - Glyphcrafter"));
        QVERIFY(!editor.document.Modified);
        QCOMPARE(QString::fromStdString(editor.document.CurrentFileName), path);
        QCOMPARE(QString::fromStdString(editor.RecentFiles[0]), path);
        QVERIFY(editor.document.canvas != MakeCanvas());
    }

    void EmptyOrMissingPathChangesNothing() {
        QTemporaryDir dir;
        // Two ways to have nothing to load: an empty path, and a name in a new temporary directory
        // where no file was made.
        for (const QString& path : {QString(), dir.filePath(QStringLiteral("gone.ico"))}) {
            Editor editor;
            ui::EditPath edits(editor);
            QWidget window;
            window.setWindowTitle(QStringLiteral("Glyphcrafter"));
            // The flag and the pixel differ from a new document's, so a load that reset the
            // document before failing would be noticed.
            editor.document.Modified = true;
            editor.document.canvas.SetPixel(3, 3, 0x123456);
            const Canvas before = editor.document.canvas;
            QVERIFY(
                !ui::LoadIconFile(edits, editor.RecentFiles, ui::SystemPrompter(), &window, path));
            QCOMPARE(gc::ui::testing::ShownTitle(window), QStringLiteral("Glyphcrafter"));
            QVERIFY(editor.document.Modified);
            QVERIFY(editor.document.CurrentFileName.empty());
            QVERIFY(editor.RecentFiles[0].empty());
            QVERIFY(editor.document.canvas == before);
        }
    }

    // The load still counts as a success here: it returns true and the caption takes the path.
    void UndecodableFileShowsTheAssociatedIconOverBlack() {
        Editor editor;
        ui::EditPath edits(editor);
        QWidget window;
        const QString path = Fixture("undecodable.ico");
        QVERIFY(ui::LoadIconFile(edits, editor.RecentFiles, ui::SystemPrompter(), &window, path));
        QCOMPARE(gc::ui::testing::ShownTitle(window), path + QStringLiteral(" - Glyphcrafter"));
        int black = 0, other = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Colour c = editor.document.canvas.GetPixel(x, y);
                QVERIFY2(c != TransparentKey, "the fallback picture has no transparency");
                (c == 0 ? black : other)++;
            }
        QVERIFY(black > 0);  // what the icon leaves uncovered stays black
        // The rest depends on the machine's icon theme. QSKIP leaves the function, so checks that
        // hold without a theme have to stand above it.
        if (QIcon::fromTheme(QStringLiteral("image-x-generic")).isNull())
            QSKIP("no icon theme installed; the fallback stays black");
        QVERIFY(other > 0);
    }

    // A copy left by a save that did not finish: Yes puts it back and opens
    // it, No opens the file as it is and keeps the copy.
    void AnUnfinishedSaveIsOfferedForRestoring() {
        // Each answer gets its own directory, since Yes replaces the damaged file and removes the
        // copy.
        for (const auto answer : {ui::MessageAnswer::Yes, ui::MessageAnswer::No}) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("half.ico"));
            const QString copy = path + QStringLiteral(".glyphcrafter-old");
            QVERIFY(QFile::copy(Fixture("std24.ico"), copy));
            QByteArray half = ReadAll(copy);
            half.truncate(half.size() / 2);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(half);
            // Closing flushes QFile's buffer, so the load below finds the whole truncated half on
            // disk.
            file.close();
            // Confirms the setup: the suffix used for the copy is one the search recognises.
            QCOMPARE(QString::fromStdString(FindUnfinishedSave(path.toStdString())), copy);

            ui::ScriptedPrompter prompter;
            prompter.messageAnswers = {answer};
            Editor editor;
            ui::EditPath edits(editor);
            QWidget window;
            const bool opened =
                ui::LoadIconFile(edits, editor.RecentFiles, prompter, &window, path);
            // value(0) gives a default entry when nothing was asked, so a missing question fails
            // the comparison instead of indexing past the end.
            QCOMPARE(prompter.questions.value(0).text,
                     QStringLiteral("A save of this file did not finish. Its earlier contents are "
                                    "in %1. Restore them?")
                         .arg(copy));
            QCOMPARE(prompter.questions.value(0).icon, ui::MessageIcon::Question);
            // The load's result is checked for Yes only; after No the test looks at the two files
            // on disk.
            if (answer == ui::MessageAnswer::Yes) {
                QVERIFY(opened);
                QCOMPARE(ReadAll(path), ReadAll(Fixture("std24.ico")));
                QVERIFY(!QFile::exists(copy));
                // Counted before the second load below, which shares this prompter.
                QCOMPARE(prompter.questions.size(), 1);
                // The expected picture comes from loading the intact fixture into a second editor,
                // so no pixel values are written into the test.
                Editor expected;
                ui::EditPath expectedEdits(expected);
                QVERIFY(ui::LoadIconFile(expectedEdits, expected.RecentFiles, prompter, &window,
                                         Fixture("std24.ico")));
                QVERIFY(editor.document.canvas == expected.document.canvas);
            } else {
                QCOMPARE(ReadAll(path), half);
                QVERIFY(QFile::exists(copy));
            }
        }
    }
};

QTEST_MAIN(TestIconLoader)
#include "test_icon_loader.moc"
