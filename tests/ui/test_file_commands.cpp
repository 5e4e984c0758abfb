// The File menu of the main window: New, Open, Save, Save as, the save
// question, the recent entries, Exit and the cursor export, answered through
// the scripted prompter and the real save dialog.
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_writer.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/file/file_commands.h"
#include "ui/file/save_dialog.h"
#include "ui/main_window/main_window.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::Le16;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;
using gc::ui::testing::TestWindow;

namespace {

// Compared in full with the text the prompter records, so the blank before the question mark
// counts.
const QString kSaveQuestion = QStringLiteral("Do you want to save changes ?");

// GC_FIXTURES_DIR must be a string literal, since it is joined to the "/" when the code is
// compiled.
QString Fixture(const char* name) { return QStringLiteral(GC_FIXTURES_DIR "/") + name; }

// Tests overwrite these files, so they work on a copy. QFile::copy carries the permissions over as
// well, and a read-only fixture would give a copy that Save cannot write; hence the owner's read
// and write bits are set afterwards. The copy lives as long as dir does.
QString CopyFixture(const QTemporaryDir& dir, const char* name, const QString& as) {
    const QString path = dir.filePath(as);
    QFile::copy(Fixture(name), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Answers the next frmSave: depth entry (or -1 to keep), then OK.
void AnswerSaveDialog(int depthIndex = -1) {
    // Call this before triggering the command: the trigger returns only once its dialogs are
    // closed, so the answer has to be waiting. The index is captured by value because the handler
    // runs after this function has returned.
    OnNextModal<SaveDialog>([depthIndex](SaveDialog* d) {
        if (depthIndex >= 0) d->SaveAsList()->setCurrentIndex(depthIndex);
        d->OkButton()->click();
    });
}

// Like AnswerSaveDialog, to be set up before the command that opens the dialog.
void CancelSaveDialog() {
    OnNextModal<SaveDialog>([](SaveDialog* d) { d->CancelButton()->click(); });
}

// Tells whether New was carried out. It proves something only if the test has set a pixel to
// another colour first, as a picture that was transparent all along passes too.
bool AllTransparent(const Canvas& canvas) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (canvas.GetPixel(x, y) != TransparentKey) return false;
    return true;
}

// Counts the recorded questions of one kind: "open" and "save" are file dialogs, "message" is a
// message box. Each comparison adds 0 or 1.
int Count(const ScriptedPrompter& prompter, const QString& kind) {
    int n = 0;
    for (const auto& q : prompter.questions) n += q.kind == kind;
    return n;
}

// Description and pattern are each closed by a null character. These are appended as QChar because
// a conversion from a plain C string stops at the first null and would lose the rest.
QString IconFilter() { return QStringLiteral("Ico File (*.ico)") + QChar(0) + "*.ico" + QChar(0); }

}  // namespace

// Each private slot is a case of its own, and a slot ending in _data supplies the rows for the
// slot it is named after. A case fills the prompter's answer lists, sets handlers for the real
// dialogs, triggers the menu item and then reads the recorded questions, the document and the
// disk. The prompter is declared before the window because the window goes on using it, and locals
// are destroyed in reverse order.
class TestFileCommands : public QObject {
    Q_OBJECT
  private slots:
    void menuItemsEnabled() {
        TestWindow window;
        // The name doubles as the failure message, so a failing run tells which item was disabled.
        for (const char* name :
             {"mnuFile_0", "mnuFile_1", "mnuFile_2", "mnuFile_3", "mnuExport_0", "mnuFile_17"})
            QVERIFY2(window.MenuAction(name)->isEnabled(), name);
    }

    void openAsksForIconAndNewKeepsTheName() {
        QTemporaryDir dir;
        const QString path = CopyFixture(dir, "std24.ico", "a.ico");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();

        // A name that does not exist opens nothing.
        prompter.pathAnswers = {dir.filePath("missing.ico"), path};
        // Takes the first answer, the missing file; the second trigger below takes the existing
        // one.
        window.MenuAction(commands::kOpen)->trigger();
        QVERIFY(editor.document.CurrentFileName.empty());
        window.MenuAction(commands::kOpen)->trigger();
        // Entry 0 is the dialog of the first trigger, so these checks hold for the request that
        // led to nothing.
        QCOMPARE(prompter.questions[0].kind, QStringLiteral("open"));
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Glyphcrafter - Open an Icon"));
        QCOMPARE(prompter.questions[0].filter, QStringLiteral("Icon Files (*.ico; *.cur)") +
                                                   QChar(0) + "*.ico;*.cur" + QChar(0) +
                                                   "All files (*.*)" + QChar(0) + "*.*" + QChar(0));
        QCOMPARE(FromEditorPath(editor.document.CurrentFileName), path);
        QCOMPARE(gc::ui::testing::ShownTitle(window), path + " - Glyphcrafter");
        QVERIFY(!editor.document.Modified);

        // An edit, then New answered No: the picture is cleared, the name and
        // Modified stay.
        editor.document.canvas.SetPixel(0, 0, 0x0000FF);
        // SetPixel on the canvas leaves the flag to the caller, so the test sets it as an edit
        // would. Without it New would have nothing to ask about.
        editor.document.Modified = true;
        prompter.questions.clear();
        prompter.messageAnswers = {MessageAnswer::No};
        window.MenuAction(commands::kNew)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, kSaveQuestion);
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Question);
        QCOMPARE(prompter.questions[0].buttons, MessageButtons::YesNoCancel);
        QVERIFY(AllTransparent(editor.document.canvas));
        QCOMPARE(FromEditorPath(editor.document.CurrentFileName), path);
        // Answering No discards the picture but does not count as saving, so the flag stays set
        // and the title keeps its star.
        QVERIFY(editor.document.Modified);
        QCOMPARE(gc::ui::testing::ShownTitle(window), path + "* - Glyphcrafter");

        // Save overwrites that file after the save dialog, without a file dialog.
        prompter.questions.clear();
        // Entry 3 is the 24-bit depth, which is why the expected bytes below are built with 24.
        AnswerSaveDialog(3);
        window.MenuAction(commands::kSave)->trigger();
        QCOMPARE(Count(prompter, "save"), 0);
        // Built from the canvas as New left it, so the file must hold the cleared picture and no
        // longer the one from the fixture.
        const std::vector<std::uint8_t> expected =
            BuildIconFileBytes(editor.document.canvas, 24, 2);
        QCOMPARE(ReadAll(path), QByteArray(reinterpret_cast<const char*>(expected.data()),
                                           static_cast<qsizetype>(expected.size())));
        QVERIFY(!editor.document.Modified);
        QVERIFY(!QGuiApplication::overrideCursor());  // the busy pointer is gone
    }

    // Both items must behave alike while the document has no name, so one test runs once for each.
    void saveWithoutNameIsSaveAs_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("Save") << "mnuFile_2";
        QTest::newRow("Save as") << "mnuFile_3";
    }
    void saveWithoutNameIsSaveAs() {
        QFETCH(QString, item);
        QTemporaryDir dir;
        const QString path = dir.filePath("new.ico");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();
        editor.document.Modified = true;

        // A cancelled file dialog does nothing.
        window.MenuAction(item)->trigger();
        // With no path prepared the prompter answers as a cancelled dialog. One question in total
        // means that the command stopped there, without a message.
        QCOMPARE(prompter.questions.size(), 1);
        QVERIFY(editor.document.Modified);

        prompter.questions.clear();
        prompter.pathAnswers = {path};
        // Entry 0 is the 1-bit depth; the size check below relies on it.
        AnswerSaveDialog(0);
        window.MenuAction(item)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].kind, QStringLiteral("save"));
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Save Icon ..."));
        QCOMPARE(prompter.questions[0].filter, IconFilter());
        QCOMPARE(prompter.questions[0].defaultExtension, QStringLiteral("ico"));
        QCOMPARE(ReadAll(path).size(), IconFileSize(1));
        QCOMPARE(FromEditorPath(editor.document.CurrentFileName), path);
        // A name chosen in the file dialog goes to the top of the recent list. Saving again under
        // a name the document already has adds nothing, as the row "Yes, named, OK" of
        // saveQuestionGuardsNew shows.
        QCOMPARE(FromEditorPath(editor.RecentFiles[0]), path);
        QVERIFY(!editor.document.Modified);
        QCOMPARE(gc::ui::testing::ShownTitle(window),
                 path + " - Glyphcrafter");  // the file now edited
    }

    // The title marks unsaved changes and names the file after every save,
    // Save as to another name included; a "[*]" in a path shows as it stands.
    void titleMarksChangesAndNamesTheSavedFile() {
        QTemporaryDir dir;
        const QString first = dir.filePath("first.ico");
        // Qt takes "[*]" in a window title as the place for its own modified mark, so a path
        // holding it comes out wrong unless it is escaped. This name checks that the text survives
        // both with and without unsaved changes.
        const QString second = dir.filePath("odd [*] name.ico");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        QCOMPARE(gc::ui::testing::ShownTitle(window), QStringLiteral("Glyphcrafter"));
        // Goes through the menu so that the command itself has to mark the document and refresh
        // the title; the tests that write to the canvas directly set the flag by hand.
        window.MenuAction("mnuEffects_3")->trigger();  // Invert
        QCOMPARE(gc::ui::testing::ShownTitle(window), QStringLiteral("Glyphcrafter*"));

        prompter.pathAnswers = {first};
        AnswerSaveDialog(0);
        window.MenuAction("mnuFile_3")->trigger();
        QCOMPARE(gc::ui::testing::ShownTitle(window), first + " - Glyphcrafter");
        window.MenuAction("mnuEffects_3")->trigger();
        QCOMPARE(gc::ui::testing::ShownTitle(window), first + "* - Glyphcrafter");

        // The document has unsaved changes here, yet no message answer is prepared: Save as does
        // not ask the save question first.
        prompter.pathAnswers = {second};
        AnswerSaveDialog(0);
        window.MenuAction("mnuFile_3")->trigger();
        QCOMPARE(gc::ui::testing::ShownTitle(window), second + " - Glyphcrafter");
        window.MenuAction("mnuEffects_3")->trigger();
        QCOMPARE(gc::ui::testing::ShownTitle(window), second + "* - Glyphcrafter");
        // The document has a name by now, so Save needs an answer for frmSave but none for a file
        // dialog.
        AnswerSaveDialog(0);
        window.MenuAction("mnuFile_2")->trigger();
        QCOMPARE(gc::ui::testing::ShownTitle(window), second + " - Glyphcrafter");
    }

    // A file that cannot be read leaves picture, caption, Modified, the name
    // and the recent list as they were, and says why.
    void unreadableFileChangesNothing_data() {
        // An empty fixture name stands for a folder in place of a file. Its reason is the system's
        // own text for that error, while the other two are texts of the program.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not an icon") << "not_an_icon.ico"
                                     << "This file is not an icon or cursor.";
        QTest::newRow("damaged") << "damaged.ico"
                                 << "The file is damaged.";
        QTest::newRow("folder") << ""
                                << "Is a directory";
    }
    void unreadableFileChangesNothing() {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString good = CopyFixture(dir, "std24.ico", "good.ico");
        // The path ends in .ico even for the folder, so the name gives no hint that it cannot be
        // opened.
        QString bad = dir.filePath("folder.ico");
        if (fixture.isEmpty()) {
            QDir().mkdir(bad);
        } else {
            // The temporary behind qPrintable lives until the end of this statement, long enough
            // for the copy.
            bad = CopyFixture(dir, qPrintable(fixture), "bad.ico");
        }
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        prompter.pathAnswers = {good};
        window.MenuAction(commands::kOpen)->trigger();
        window.editor().document.canvas.SetPixel(4, 4, 0x00FF00);
        window.editor().document.Modified = true;
        // These three are copies taken after the edit. References would follow the document and
        // compare equal whatever the failed open did to it.
        const Canvas picture = window.editor().document.canvas;
        const QString caption = gc::ui::testing::ShownTitle(window);
        const auto recent = window.editor().RecentFiles;

        // The good file was opened without a question; now there are changes, so Open asks about
        // them first. Without a No here the command would end before it reached the bad file.
        prompter.messageAnswers = {MessageAnswer::No};  // leave the changes unsaved
        prompter.pathAnswers = {bad};
        window.MenuAction(commands::kOpen)->trigger();
        // By now the list holds open, save question, open and error, so the last entry is the
        // error message.
        const auto& shown = prompter.questions.last();
        QCOMPARE(shown.kind, QStringLiteral("message"));
        QCOMPARE(shown.icon, MessageIcon::Error);
        QVERIFY2(shown.text.contains(bad) && shown.text.contains(reason), qPrintable(shown.text));
        QVERIFY(window.editor().document.canvas == picture);
        QCOMPARE(gc::ui::testing::ShownTitle(window), caption);
        QVERIFY(window.editor().document.Modified);
        QCOMPARE(window.editor().document.CurrentFileName, ToEditorPath(good));
        QVERIFY(window.editor().RecentFiles == recent);
        // The list is stored when the window shuts down; left filled, it would show up in later
        // tests that expect an empty one.
        window.editor().RecentFiles = {};
    }

    // A relative name on the command line becomes a full path.
    void relativeCommandLineNameIsMadeFull() {
        QTemporaryDir dir;
        CopyFixture(dir, "std24.ico", "pic.ico");
        // The current folder belongs to the whole process, so it is kept here and put back for the
        // tests that follow.
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        {
            // The inner block destroys this window while the temporary folder is still the current
            // one.
            TestWindow window(QStringLiteral("pic.ico"));
            const QString full = QDir(dir.path()).absoluteFilePath("pic.ico");
            QCOMPARE(FromEditorPath(window.editor().document.CurrentFileName), full);
            QCOMPARE(FromEditorPath(window.editor().RecentFiles[0]), full);
            window.editor().RecentFiles = {};  // stored at shut-down for the next tests
        }
        QDir::setCurrent(before);
    }

    // Through the real file dialog: a name with a quote saves in the folder shown.
    void aQuoteInTheNameSavesInTheFolderShown() {
        QTemporaryDir dir;
        TestWindow window(SystemPrompter());
        // Both this handler and the one for frmSave are in place before the trigger, because the
        // command runs through the two dialogs before it returns.
        OnNextModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setDirectory(dir.path());
            // The object name belongs to the name field of Qt's own file dialog, not to a native
            // one. That dialog treats quotes as marks around separate names, so a quote inside a
            // name is the hard case.
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText("my\"file.ico");
            // accept is protected in QFileDialog but public in QDialog. The cast makes the call
            // possible, and as accept is virtual the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        AnswerSaveDialog();
        window.MenuAction(commands::kSaveAs)->trigger();
        const QString saved = QDir(dir.path()).filePath("my\"file.ico");
        // The 16-bit value at offset 2 of the file header is the type: 1 for an icon, 2 for a
        // cursor.
        QCOMPARE(Le16(ReadAll(saved), 2), 1);
        // Exactly one file with the full name: the quote has neither cut the name short nor split
        // it into several.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"my\"file.ico"});
        QCOMPARE(FromEditorPath(window.editor().RecentFiles[0]), saved);
        window.editor().RecentFiles = {};
    }

    // A cursor stays a cursor: Save and the save question's Yes write one, with
    // the hotspot frame preset to the file's hotspot; New keeps that; Save as
    // writes an icon, and the document is that icon from then on.
    void aCursorStaysACursor() {
        QTemporaryDir dir;
        const QString path = CopyFixture(dir, "cursor.cur", "c.cur");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        prompter.pathAnswers = {path};
        window.MenuAction(commands::kOpen)->trigger();

        QString caption, hotX, hotY;
        bool frameShown = false;
        // Reads the state inside the handler, as the frame is visible only while the dialog is
        // open. Just the Y value is changed, from 9 to 12, so that a kept value and a new one are
        // both tested.
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            caption = d->windowTitle();
            frameShown = d->HotspotFrame()->isVisible();
            hotX = d->HotXText()->text();
            hotY = d->HotYText()->text();
            d->HotYText()->setText("12");
            d->OkButton()->click();
        });
        window.MenuAction(commands::kSave)->trigger();
        QCOMPARE(caption, QStringLiteral("Save Cursor"));
        QVERIFY(frameShown);
        // Trimmed because the fields may pad the number with blanks.
        QCOMPARE(hotX.trimmed(), QStringLiteral("5"));
        QCOMPARE(hotY.trimmed(), QStringLiteral("9"));
        QByteArray written = ReadAll(path);
        QCOMPARE(Le16(written, 2), 2);
        // The header takes 6 bytes and the first directory entry follows. In a cursor its hotspot
        // stands 4 and 6 bytes into that entry, hence offsets 10 for X and 12 for Y. X is still 5
        // from the file and Y is the 12 typed above.
        QCOMPARE(Le16(written, 10), 5);
        QCOMPARE(Le16(written, 12), 12);

        // New keeps the name and the kind; the save question's Yes writes a
        // cursor with the hotspot chosen last.
        window.editor().document.Modified = true;
        prompter.messageAnswers = {MessageAnswer::Yes};
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            hotY = d->HotYText()->text();
            d->OkButton()->click();
        });
        window.MenuAction(commands::kNew)->trigger();
        // The preset is the 12 of the last save and not the 9 the file was opened with.
        QCOMPARE(hotY.trimmed(), QStringLiteral("12"));
        // Drawn after New has cleared the picture, so this Save writes a fresh document that still
        // has the cursor's name and hotspot.
        window.editor().document.canvas.SetPixel(3, 3, 0x0000FF);
        AnswerSaveDialog();
        window.MenuAction(commands::kSave)->trigger();
        written = ReadAll(path);
        QCOMPARE(Le16(written, 2), 2);
        QCOMPARE(Le16(written, 12), 12);

        // Save as writes an icon, and Save then writes an icon too.
        const QString icon = dir.filePath("now-an-icon.ico");
        // The path is all that changes here; the handler accepts frmSave as it comes up.
        prompter.pathAnswers = {icon};
        AnswerSaveDialog();
        window.MenuAction(commands::kSaveAs)->trigger();
        QCOMPARE(Le16(ReadAll(icon), 2), 1);
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            frameShown = d->HotspotFrame()->isVisible();
            d->OkButton()->click();
        });
        window.MenuAction(commands::kSave)->trigger();
        // frameShown was still true from the first dialog, so false can come only from the handler
        // just above. That proves both that frmSave opened and that it hid the hotspot frame.
        QVERIFY(!frameShown);
        QCOMPARE(Le16(ReadAll(icon), 2), 1);
        QCOMPARE(window.editor().document.CurrentFileName, ToEditorPath(icon));
    }

    // The save question in front of New, for each way of answering it.
    void saveQuestionGuardsNew_data() {
        // What the user does: whether the picture has a file name, the answer
        // to the question, the name typed into the file dialog ("" cancels it)
        // and the button of frmSave ("-" where frmSave must not appear).
        QTest::addColumn<bool>("named");
        // Carried as int and cast back to MessageAnswer in the test.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("saveDialog");
        // What must follow: the file dialog asked, the file written ("" none),
        // the first recent entry ("" none), New carried out.
        QTest::addColumn<bool>("asksName");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("recent");
        QTest::addColumn<bool>("goesOn");
        const int no = int(MessageAnswer::No);
        const int cancel = int(MessageAnswer::Cancel);
        const int yes = int(MessageAnswer::Yes);
        // Nothing is saved, yet New goes on.
        QTest::newRow("No") << false << no << ""
                            << "-" << false << ""
                            << "" << true;
        QTest::newRow("Cancel") << false << cancel << ""
                                << "-" << false << ""
                                << "" << false;
        // Cancelling frmSave after a Yes stops New as well, or the picture would be lost although
        // the user asked to keep it.
        QTest::newRow("Yes, named, frmSave Cancel") << true << yes << ""
                                                    << "cancel" << false << ""
                                                    << "" << false;
        // The file is written but the recent entry stays empty, because the name was not chosen in
        // a file dialog.
        QTest::newRow("Yes, named, OK") << true << yes << ""
                                        << "ok" << false << "named.ico"
                                        << "" << true;
        // frmSave comes after the file dialog, so it must not appear once that one is cancelled.
        QTest::newRow("Yes, no name, file dialog cancelled") << false << yes << ""
                                                             << "-" << true << ""
                                                             << "" << false;
        // A name was typed, but it must leave no trace: no file and no recent entry.
        QTest::newRow("Yes, no name, frmSave Cancel") << false << yes << "new.ico"
                                                      << "cancel" << true << ""
                                                      << "" << false;
        // The one row that passes through all three: the question, the file dialog and frmSave.
        QTest::newRow("Yes, no name, OK") << false << yes << "new.ico"
                                          << "ok" << true << "new.ico"
                                          << "new.ico" << true;
    }
    void saveQuestionGuardsNew() {
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(QString, typedName);
        QFETCH(QString, saveDialog);
        QFETCH(bool, asksName);
        QFETCH(QString, written);
        QFETCH(QString, recent);
        QFETCH(bool, goesOn);
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();
        // No file of this name exists yet, so finding one afterwards proves that this run wrote
        // it.
        if (named) editor.document.CurrentFileName = ToEditorPath(dir.filePath("named.ico"));
        // Gives the picture something to lose; otherwise it would look cleared even if New had
        // stopped.
        editor.document.canvas.SetPixel(4, 4, 0x00FF00);
        editor.document.Modified = true;

        prompter.messageAnswers = {static_cast<MessageAnswer>(answer)};
        // An empty answer cancels the file dialog. In rows that ask for no name it is simply left
        // unused.
        prompter.pathAnswers = {typedName.isEmpty() ? QString() : dir.filePath(typedName)};
        // For "-" neither handler is set, as frmSave must not open.
        if (saveDialog == "ok") AnswerSaveDialog();
        if (saveDialog == "cancel") CancelSaveDialog();

        window.MenuAction(commands::kNew)->trigger();

        QCOMPARE(Count(prompter, "save"), asksName ? 1 : 0);
        QCOMPARE(AllTransparent(editor.document.canvas), goesOn);
        // Tests both names in each row, so a save under the wrong name fails too. With "new.ico"
        // as written, named.ico must be absent and new.ico present.
        for (const char* name : {"named.ico", "new.ico"})
            QCOMPARE(QFile::exists(dir.filePath(name)), written == name);
        // The flag follows the saving and not New: in the row "No" the picture is cleared and the
        // flag still stays set.
        QCOMPARE(editor.document.Modified, written.isEmpty());
        QCOMPARE(FromEditorPath(editor.RecentFiles[0]),
                 recent.isEmpty() ? QString() : dir.filePath(recent));
    }

    void noLeavesModifiedSoTheNextCommandAsksAgain() {
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        window.editor().document.Modified = true;
        // One answer for each command. If No cleared the flag, Open would skip the question and go
        // straight to its file dialog, giving one message and one open instead of two and none.
        prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Cancel};
        window.MenuAction(commands::kNew)->trigger();
        window.MenuAction(commands::kOpen)->trigger();  // Open: asked again, cancelled
        QCOMPARE(Count(prompter, "message"), 2);
        QCOMPARE(Count(prompter, "open"), 0);
    }

    void exitWithUnsavedChangesAndCancelKeepsRunning() {
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        window.show();
        // The window must really be on screen first, or the check that it is hidden after Exit
        // would prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.editor().document.Modified = true;
        prompter.messageAnswers = {MessageAnswer::Cancel, MessageAnswer::No};
        window.MenuAction(commands::kExit)->trigger();
        QVERIFY(window.isVisible());
        // Cancel ends the command at once, with no second question. The next Exit asks again and
        // closes on No.
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, kSaveQuestion);
        window.MenuAction(commands::kExit)->trigger();
        QVERIFY(!window.isVisible());
    }

    void recentEntries() {
        QTemporaryDir dir;
        // A single "&" in a menu text marks the shortcut letter and is not shown, so the caption
        // must hold it doubled while the stored path keeps one.
        const QString there = CopyFixture(dir, "std24.ico", "there & here.ico");
        const QString gone = dir.filePath("gone.ico");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();
        editor.RecentFiles = {ToEditorPath(gone), ToEditorPath(there), "", ""};

        auto* menu = window.findChild<QMenu*>("mnuFilePop");
        QVERIFY(menu);
        // The captions are filled in when the menu is about to open. The test never opens it, so
        // it sends the signal itself.
        emit menu->aboutToShow();
        const QString captions[] = {"1. " + gone, "2. " + QString(there).replace("&", "&&"), "3. ",
                                    "4. "};
        for (int k = 0; k < 4; ++k) {
            // The four entries are mnuFile_12 to mnuFile_15, in the order of the list.
            QAction* item = window.MenuAction(QStringLiteral("mnuFile_%1").arg(12 + k));
            QCOMPARE(item->text(), captions[k]);
            // Enabled goes by whether the entry has a name. The first one counts although its file
            // is gone; that is noticed only when it is chosen.
            QCOMPARE(item->isEnabled(), k < 2);
        }

        // The vanished file: its entry goes first, then the message; no save question.
        editor.document.Modified = true;
        window.MenuAction(commands::kRecent1)->trigger();
        // Removing the first entry moves the second up, so the same menu item now stands for the
        // existing file.
        QCOMPARE(FromEditorPath(editor.RecentFiles[0]), there);
        QVERIFY(editor.RecentFiles[1].empty());
        // Unsaved changes are present, so a count of one shows that the missing file is found out
        // before the save question is reached.
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("File not found !"));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        emit menu->aboutToShow();
        QVERIFY(!window.MenuAction(commands::kRecent2)->isEnabled());

        // An existing file is guarded by the save question.
        prompter.questions.clear();
        prompter.messageAnswers = {MessageAnswer::Cancel, MessageAnswer::No};
        window.MenuAction(commands::kRecent1)->trigger();
        // Cancel leaves the document without a name, so nothing was opened; the second trigger,
        // answered No, opens the file.
        QVERIFY(editor.document.CurrentFileName.empty());
        window.MenuAction(commands::kRecent1)->trigger();
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(FromEditorPath(editor.document.CurrentFileName), there);
        // Opening replaces the changed picture, which clears the flag that No had left set.
        QVERIFY(!editor.document.Modified);
    }

    void exportCursorWritesTypeAndHotspot() {
        QTemporaryDir dir;
        const QString path = dir.filePath("arrow.cur");
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        Editor& editor = window.editor();
        editor.document.canvas.SetPixel(5, 7, 0x000000);
        editor.document.Modified = true;
        // A name and unsaved changes that the export has to leave alone; both are checked at the
        // end.
        editor.document.CurrentFileName = "/somewhere/else.ico";
        prompter.pathAnswers = {path};
        QString caption;
        bool hotspotShown = false;
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            caption = d->windowTitle();
            hotspotShown = d->HotspotFrame()->isVisible();
            d->SaveAsList()->setCurrentIndex(3);
            // The leading blank is deliberate: the field's text must still be read as 5.
            d->HotXText()->setText(" 5");
            d->HotYText()->setText("7");
            d->OkButton()->click();
        });
        window.MenuAction(commands::kExportCursor)->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Save Cursor..."));
        QCOMPARE(prompter.questions[0].filter,
                 QStringLiteral("Cursor file (*.cur)") + QChar(0) + "*.cur" + QChar(0));
        QCOMPARE(prompter.questions[0].defaultExtension, QStringLiteral("cur"));
        QCOMPARE(caption, QStringLiteral("Save Cursor"));
        QVERIFY(hotspotShown);

        const QByteArray bytes = ReadAll(path);
        // The size belongs to the 24-bit depth picked as entry 3 in the dialog.
        QCOMPARE(bytes.size(), IconFileSize(24));
        QCOMPARE(Le16(bytes, 2), 2);
        QCOMPARE(Le16(bytes, 10), 5);
        QCOMPARE(Le16(bytes, 12), 7);
        // The bytes the command-line tool writes too, which tests/interop has
        // other programs read.
        const auto expected = BuildCursorFileBytes(editor.document.canvas, 24, 0, 5, 7);
        QCOMPARE(bytes, QByteArray(reinterpret_cast<const char*>(expected.data()),
                                   static_cast<qsizetype>(expected.size())));
        // An export is not a save of the document: the changes still count as unsaved, and neither
        // the name nor the recent list takes up the .cur path.
        QVERIFY(editor.document.Modified);
        QCOMPARE(editor.document.CurrentFileName, std::string("/somewhere/else.ico"));
        QVERIFY(editor.RecentFiles[0].empty());
    }

    void saveDialogKeepsChoicesUntilClosedByItsBox() {
        QTemporaryDir dir;
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        FileCommands* files = &window.fileCommands();
        QVERIFY(files);
        // Picks values other than the defaults checked at the end, so that kept choices and a
        // fresh start can be told apart.
        OnNextModal<SaveDialog>([](SaveDialog* d) {
            d->SaveAsList()->setCurrentIndex(2);
            d->OptimizeList()->setCurrentIndex(1);
            d->OkButton()->click();
        });
        // Runs the dialog alone, without writing a file. Entry 2 of the depths comes back as 8
        // bits and entry 1 of the methods as choice 1.
        const SaveDialogResult chosen = files->RunSaveDialog({QStringLiteral("Save Icon")});
        QCOMPARE(chosen.SaveChoice, std::uint8_t{1});
        QCOMPARE(chosen.BitCnt, 8);

        QString depth, method;
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            depth = d->SaveAsList()->currentText();
            method = d->OptimizeList()->currentText();
            d->close();  // the close box
        });
        // Closing by the box counts as Cancel, so no file is written. The dialog still came up
        // with the choices of the first run.
        QCOMPARE(files->SaveIcon(dir.filePath("two.ico")), FileCommands::SaveResult::Cancelled);
        QCOMPARE(depth, QStringLiteral("256 colors (8bit)"));
        QCOMPARE(method, QStringLiteral("High"));
        QVERIFY(!QFile::exists(dir.filePath("two.ico")));

        // Destroyed by the close box: the next use starts from the load defaults.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OnNextModal<SaveDialog>([&](SaveDialog* d) {
            depth = d->SaveAsList()->currentText();
            method = d->OptimizeList()->currentText();
            d->OkButton()->click();
        });
        QCOMPARE(files->SaveIcon(dir.filePath("three.ico")), FileCommands::SaveResult::Saved);
        QCOMPARE(depth, QStringLiteral("16 colors (4bit)"));
        QCOMPARE(method, QStringLiteral("Extreme"));
        // Written with the untouched defaults, so the size is that of the 4-bit depth.
        QCOMPARE(ReadAll(dir.filePath("three.ico")).size(), IconFileSize(4));
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFileCommands)
#include "test_file_commands.moc"
