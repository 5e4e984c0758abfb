// File > Export image > Windows Bitmap and ZSoft PCX, and File > Create
// animated cursor: the name asked, the depth asked in frmSave, the file
// written, cancelling and failing, and the document left alone.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/export/bitmap_export.h"
#include "core/export/pcx_export.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/export/ani_dialog.h"
#include "ui/file/save_dialog.h"
#include "ui/main_window/main_window.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;
using gc::ui::testing::TestWindow;
using gc::ui::testing::WriteAll;

namespace {

// Runs the export items of the File menu and the animated cursor builder in a test window, with
// the file name scripted through the prompter and the modal dialogs answered by handlers. A
// handler must be armed and the path queued before the item is triggered, because trigger() only
// returns once the dialogs are closed. Handlers record what they saw in variables of the test,
// which are checked afterwards. The written file is compared byte for byte with the output of the
// core export functions.
QByteArray Bytes(const std::vector<std::uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The flags start as true because the tests expect false: if the dialog never opened, the checks
// would fail instead of passing on untouched defaults.
struct DialogSeen {
    QString caption;
    bool hotspotShown = true;
    bool optimizeEnabled = true;
};

// Answers the next frmSave with the depth entry, then OK (or Cancel).
void AnswerSaveDialog(int depthIndex, DialogSeen& seen, bool ok = true) {
    // The handler runs after this function has returned, so the plain values are copied, while
    // seen is held by reference and must outlive the trigger in the test.
    OnNextModal<SaveDialog>([depthIndex, &seen, ok](SaveDialog* d) {
        // The depth is chosen before the state is read, so optimizeEnabled is the state for that
        // depth. Both reads come before the click, since isVisible() is false once the dialog has
        // closed.
        d->SaveAsList()->setCurrentIndex(depthIndex);
        seen = {d->windowTitle(), d->HotspotFrame()->isVisible(), d->OptimizeList()->isEnabled()};
        (ok ? d->OkButton() : d->CancelButton())->click();
    });
}

}  // namespace

class TestExportCommands : public QObject {
    Q_OBJECT
  private slots:
    void exportsAtEveryDepth_data() {
        QTest::addColumn<bool>("pcx");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("depth");
        // The position in this array is the entry's index in the depth list of frmSave, so index 2
        // means 8 bits. Two formats by four depths give eight rows.
        const int depths[] = {1, 4, 8, 24};
        for (bool pcx : {false, true}) {
            for (int i = 0; i < 4; ++i) {
                QTest::addRow("%s %d", pcx ? "pcx" : "bmp", depths[i]) << pcx << i << depths[i];
            }
        }
    }
    void exportsAtEveryDepth() {
        QFETCH(bool, pcx);
        QFETCH(int, index);
        QFETCH(int, depth);
        QTemporaryDir dir;
        const QString path = dir.filePath(pcx ? "picture.pcx" : "picture.bmp");
        // If the export did not truncate the old file, leftover x bytes at its end would make the
        // comparison fail.
        QVERIFY(WriteAll(path, QByteArray(5000, 'x')));  // longer than any export
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();
        editor.document.canvas.SetPixel(3, 4, 0x0000FF);
        // These two values are markers: a real save would clear the flag and replace the name, so
        // finding both unchanged shows that the export left them alone.
        editor.document.Modified = true;
        editor.document.CurrentFileName = "/somewhere/else.ico";
        prompter.pathAnswers = {path};
        DialogSeen seen;
        AnswerSaveDialog(index, seen);
        window.MenuAction(pcx ? "mnuExport_2" : "mnuExport_1")->trigger();

        // Only the file name goes through the prompter; frmSave is a dialog of its own and does
        // not count.
        QCOMPARE(prompter.questions.size(), 1);
        const auto& q = prompter.questions[0];
        QCOMPARE(q.kind, QStringLiteral("save"));
        QCOMPARE(q.text, pcx ? QStringLiteral("Save PCX...") : QStringLiteral("Save Bitmap..."));
        // The filter is a label and a pattern, each ended by a null character. These are appended
        // as QChar(0), because a null inside a plain C string literal would end the text there.
        QCOMPARE(q.filter,
                 pcx ? QStringLiteral("PCX file (*.pcx)") + QChar(0) + "*.pcx" + QChar(0)
                     : QStringLiteral("Bitmap file (*.bmp)") + QChar(0) + "*.bmp" + QChar(0));
        QCOMPARE(q.defaultExtension, pcx ? QStringLiteral("pcx") : QStringLiteral("bmp"));
        QCOMPARE(seen.caption, pcx ? QStringLiteral("Save PCX") : QStringLiteral("Save Bitmap"));
        QVERIFY(!seen.hotspotShown);
        QVERIFY(!seen.optimizeEnabled);

        // The same core functions build the expectation, so this checks that the right format and
        // depth reach the disk whole, not the format itself.
        const auto expected = pcx ? BuildPcxFileBytes(editor.document.canvas, depth)
                                  : BuildBitmapFileBytes(editor.document.canvas, depth);
        QCOMPARE(ReadAll(path), Bytes(expected));
        // An export is not a save of the document.
        QVERIFY(editor.document.Modified);
        QCOMPARE(editor.document.CurrentFileName, std::string("/somewhere/else.ico"));
        QVERIFY(editor.RecentFiles[0].empty());
    }

    void cancelWritesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath("old.bmp");
        // Known contents let the last comparison show that the file was neither emptied nor
        // rewritten.
        QVERIFY(WriteAll(path, "old"));
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        // Cancel in the file dialog: frmSave is not shown.
        window.MenuAction(commands::kExportBitmap)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        // Cancel in frmSave.
        prompter.pathAnswers = {path, path};
        DialogSeen seen;
        AnswerSaveDialog(2, seen, false);
        window.MenuAction(commands::kExportBitmap)->trigger();
        QCOMPARE(seen.caption, QStringLiteral("Save Bitmap"));
        AnswerSaveDialog(2, seen, false);
        window.MenuAction(commands::kExportPcx)->trigger();
        // seen is reused, so the caption changing from the bitmap one proves that the second
        // dialog really opened.
        QCOMPARE(seen.caption, QStringLiteral("Save PCX"));
        QCOMPARE(ReadAll(path), QByteArray("old"));
        // One file dialog cancelled at the start and two answered with a path make three.
        QCOMPARE(prompter.questions.size(), 3);
    }

    void aFailedWriteIsShown() {
        QTemporaryDir dir;
        // The folder "missing" is never created, so opening the file fails whatever rights the
        // user has.
        const QString path = dir.filePath("missing/picture.pcx");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        prompter.pathAnswers = {path};
        DialogSeen seen;
        AnswerSaveDialog(1, seen);
        window.MenuAction(commands::kExportPcx)->trigger();
        // The first question is the file name, the second the error message.
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions[1].icon, MessageIcon::Error);
        QVERIFY(prompter.questions[1].text.startsWith(
            QStringLiteral("The file could not be saved:\n") + path));
        QVERIFY(prompter.questions[1].text.contains("No such file or directory"));
    }

    void createAnimatedCursorShowsTheBuilderWithAnEmptyList() {
        TestWindow window;
        for (const char* name : {"mnuExport_1", "mnuExport_2", "mnuFile_8"})
            QVERIFY2(window.MenuAction(name)->isEnabled(), name);
        // Set only inside the handler, so it stays false if the builder never opens. The result is
        // carried out and checked here because a QVERIFY in the lambda would not end the test.
        bool shown = false;
        OnNextModal<AniDialog>([&](AniDialog* d) {
            shown = d->parentWidget() == &window && d->FrameList()->topLevelItemCount() == 0;
            // Leaves an entry in the list before cancelling, so the second opening would reveal a
            // list that was kept.
            d->AddFiles({"/x.cur"});
            d->findChild<QPushButton*>("cmdCancel")->click();
        });
        window.MenuAction(commands::kCreateAnimatedCursor)->trigger();
        QVERIFY(shown);
        // Shown again, it starts empty.
        shown = false;
        OnNextModal<AniDialog>([&](AniDialog* d) {
            shown = d->FrameList()->topLevelItemCount() == 0;
            d->reject();
        });
        window.MenuAction(commands::kCreateAnimatedCursor)->trigger();
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestExportCommands)
#include "test_export_commands.moc"
