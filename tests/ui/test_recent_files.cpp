// The recent-files list between runs: kept by QSettings (its folder pointed at
// a temporary one), shown in the File menu, reordered by opens and saves.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/canvas/editor.h"
#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/file/file_commands.h"
#include "ui/file/save_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/registry.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::NoQuestions;

namespace {

// Runs the main window against a settings folder of its own and compares the four stored
// recent-file entries before and after a command. Each test gets fresh settings and file folders
// from init(), which has to come before any QSettings or window is created. Entries are written
// through RegWriteString but read back with plain QSettings, so the stored form is checked
// independently of the program's own reader. A run is modelled by a window in its own block,
// closed and destroyed before the stored list is read.
QString Fixture() { return QStringLiteral(GC_FIXTURES_DIR "/std24.ico"); }

}  // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> config_;
    // Holds the icon files that the tests open or save. Replacing the pointer in init() deletes
    // the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> files_;

    // Gives the full path of a file in files_, copying the fixture there if it is not present yet.
    // A test that needs a missing file must use files_->filePath() instead.
    QString File(const QString& name) {
        const QString path = files_->filePath(name);
        if (!QFile::exists(path)) QFile::copy(Fixture(), path);
        return path;
    }

    static QStringList Stored() {
        QSettings settings("Brackwen", "Glyphcrafter");
        settings.beginGroup("Recent Files");
        QStringList values;
        for (int k = 1; k <= 4; ++k) {
            const QString name = QStringLiteral("File%1").arg(k);
            // The marker tells an entry that was never written from one written as an empty
            // string, which is what an unused place must hold.
            values << (settings.contains(name) ? settings.value(name).toString() : "<missing>");
        }
        return values;
    }

    // Writes all four entries. A shorter list is padded, since QStringList::value() gives an empty
    // string past the end.
    static void Store(const QStringList& values) {
        for (int k = 1; k <= 4; ++k)
            RegWriteString("Recent Files", QStringLiteral("File%1").arg(k), values.value(k - 1));
    }

  private slots:
    // Qt Test calls this before each test and before each row of a table, so rows cannot see each
    // other's lists. QSettings::setPath() affects just the objects created after it.
    void init() {
        config_ = std::make_unique<QTemporaryDir>();
        files_ = std::make_unique<QTemporaryDir>();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_->path());
    }

    void firstRunThenARunThatOpensOneFile() {
        const QString path = File("one.ico");
        {
            ScriptedPrompter prompter;
            MainWindow window(prompter);
            auto* menu = window.findChild<QMenu*>("mnuFilePop");
            // Stands in for opening the menu, which would otherwise need a popup. The items are
            // checked after it, in the state a user would find.
            emit menu->aboutToShow();
            for (int k = 1; k <= 4; ++k) {
                // The entries are numbered from 12 to 15 in the menu, hence 11 + k.
                QAction* item = window.MenuAction(QStringLiteral("mnuFile_%1").arg(11 + k));
                QCOMPARE(item->text(), QStringLiteral("%1. ").arg(k));
                QVERIFY(!item->isEnabled());
            }
            prompter.pathAnswers = {path};
            window.MenuAction(commands::kOpen)->trigger();
            QVERIFY(window.close());
        }
        QCOMPARE(Stored(), (QStringList{path, "", "", ""}));
        QVERIFY(QFile::exists(config_->filePath("Brackwen/Glyphcrafter.conf")));

        // The next run reads it back and shows it.
        MainWindow next(NoQuestions());
        QCOMPARE(FromEditorPath(next.editor().RecentFiles[0]), path);
        emit next.findChild<QMenu*>("mnuFilePop")->aboutToShow();
        QCOMPARE(next.MenuAction(commands::kRecent1)->text(), "1. " + path);
        QVERIFY(next.MenuAction(commands::kRecent1)->isEnabled());
        QVERIFY(!next.MenuAction(commands::kRecent2)->isEnabled());
    }

    // One run: the list stored before, one command, the list stored after.
    void reordering_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("command");  // "open NAME", "saveas NAME" or "recent K"
        QTest::addColumn<QStringList>("after");
        const QStringList full{"P1.ico", "P2.ico", "P3.ico", "P4.ico"};
        // The opened entry moves to the front and those that stood before it go down one place;
        // P4, which stood after it, stays where it is.
        QTest::newRow("open entry 3")
            << full << "open P3.ico" << QStringList{"P3.ico", "P1.ico", "P2.ico", "P4.ico"};
        QTest::newRow("open entry 2")
            << full << "open P2.ico" << QStringList{"P2.ico", "P1.ico", "P3.ico", "P4.ico"};
        QTest::newRow("open entry 4")
            << full << "open P4.ico" << QStringList{"P4.ico", "P1.ico", "P2.ico", "P3.ico"};
        QTest::newRow("open a new one")
            << full << "open P5.ico" << QStringList{"P5.ico", "P1.ico", "P2.ico", "P3.ico"};
        // Paths are compared with regard to case, so p1.ICO counts as new: it goes in front,
        // P1.ico stays in the list and P4.ico drops off the end.
        QTest::newRow("entry 1 in other letter case")
            << full << "open p1.ICO" << QStringList{"p1.ICO", "P1.ico", "P2.ico", "P3.ico"};
        QTest::newRow("entry 2 in other letter case")
            << full << "open p2.ICO" << QStringList{"p2.ICO", "P1.ico", "P2.ico", "P3.ico"};
        QTest::newRow("save as a new name")
            << full << "saveas P6.ico" << QStringList{"P6.ico", "P1.ico", "P2.ico", "P3.ico"};
        QTest::newRow("vanished entry 2 removed")
            << full << "recent 2" << QStringList{"P1.ico", "P3.ico", "P4.ico", ""};
        QTest::newRow("into an empty list")
            << QStringList{"", "", "", ""} << "open P1.ico" << QStringList{"P1.ico", "", "", ""};
    }
    void reordering() {
        QFETCH(QStringList, before);
        QFETCH(QString, command);
        QFETCH(QStringList, after);
        // Turns the bare names of a row into full paths. Empty names stay empty, since filePath()
        // would turn them into the folder itself.
        auto full = [this](const QStringList& names) {
            QStringList paths;
            for (const QString& n : names) paths << (n.isEmpty() ? n : files_->filePath(n));
            return paths;
        };
        const QStringList stored = full(before);
        for (const QString& p : stored)
            if (!p.isEmpty() && !p.endsWith("P2.ico")) File(QFileInfo(p).fileName());
        // P2.ico is left out above and created here except for the "recent" row, where it must be
        // in the list but not on disk. That entry is then removed, and P3 and P4 move up to leave
        // the last place empty.
        if (!command.startsWith("recent")) File("P2.ico");
        Store(stored);
        {
            ScriptedPrompter prompter;
            MainWindow window(prompter);
            const QStringList parts = command.split(' ');
            if (parts[0] == "open") {
                prompter.pathAnswers = {File(parts[1])};
                window.MenuAction(commands::kOpen)->trigger();
            } else if (parts[0] == "saveas") {
                // Uses the path alone, because File() would create the target before it is saved.
                prompter.pathAnswers = {files_->filePath(parts[1])};
                // Set before the trigger, which does not return until the save dialog has been
                // closed.
                gc::ui::testing::OnNextModal<SaveDialog>(
                    [](SaveDialog* d) { d->OkButton()->click(); });
                window.MenuAction(commands::kSaveAs)->trigger();
            } else {
                emit window.findChild<QMenu*>("mnuFilePop")->aboutToShow();
                window.MenuAction(QStringLiteral("mnuFile_%1").arg(11 + parts[1].toInt()))
                    ->trigger();
            }
            QVERIFY(window.close());
        }
        QCOMPARE(Stored(), full(after));
    }

    void valuesThatAreNotPlainText() {
        {
            // The block destroys this object before the reads below, so its values are written out
            // first.
            QSettings settings("Brackwen", "Glyphcrafter");
            settings.beginGroup("Recent Files");
            settings.setValue("File1", QString("/a/b.ico"));
            settings.setValue("File2", QStringList{"/x.ico", "/y.ico"});
            settings.setValue("File3", QByteArray("/bytes.ico"));
            settings.setValue("File4", QRect(1, 2, 3, 4));
            settings.setValue("Cut", QStringLiteral("/c.ico") + QChar(0) + "tail");
            settings.setValue("Comma", QStringLiteral("/dir, with comma/@at.ico"));
        }
        QCOMPARE(RegReadString("Recent Files", "File1"), QStringLiteral("/a/b.ico"));
        // A list, a byte array and a rectangle all read as empty, even where QVariant could offer
        // a text form.
        QCOMPARE(RegReadString("Recent Files", "File2"), QString());
        QCOMPARE(RegReadString("Recent Files", "File3"), QString());
        QCOMPARE(RegReadString("Recent Files", "File4"), QString());
        // The text ends at the null character, so "tail" is dropped.
        QCOMPARE(RegReadString("Recent Files", "Cut"), QStringLiteral("/c.ico"));
        QCOMPARE(RegReadString("Recent Files", "Comma"),
                 QStringLiteral("/dir, with comma/@at.ico"));
        QCOMPARE(RegReadString("Recent Files", "Missing"), QString());
        QCOMPARE(RegReadString("No Such Key", "File1"), QString());

        MainWindow window(NoQuestions());
        const auto& recent = window.editor().RecentFiles;
        QCOMPARE(recent[0], std::string("/a/b.ico"));
        // The window's own list applies the same rule: one odd value costs that entry and leaves
        // the others readable.
        QVERIFY(recent[1].empty() && recent[2].empty() && recent[3].empty());
    }

    void pathsOutsideAsciiSurvive() {
        const QString path = File(QStringLiteral("Grüße – ☺.ico"));
        Store({path, "", "", ""});
        ScriptedPrompter prompter;
        MainWindow window(prompter);
        QVERIFY(&window.fileCommands());
        QCOMPARE(FromEditorPath(window.editor().RecentFiles[0]), path);
        emit window.findChild<QMenu*>("mnuFilePop")->aboutToShow();
        window.MenuAction(commands::kRecent1)->trigger();  // exists: opened, no message
        QVERIFY(prompter.questions.isEmpty());
        // The path has gone from settings to editor and through the open command; the check after
        // closing covers the way back into settings.
        QCOMPARE(FromEditorPath(window.editor().document.CurrentFileName), path);
        QVERIFY(window.close());
        QCOMPARE(Stored().value(0), path);
    }
};

QTEST_MAIN(TestRecentFiles)
#include "test_recent_files.moc"
