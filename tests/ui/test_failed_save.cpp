// Saves that fail: into a read-only folder and onto a full file system. The
// old file must survive, the failure must be shown with the system's reason,
// and the document must still count as unsaved.
//
// Root ignores permission bits, so the folders are small tmpfs mounts made in
// a private mount namespace of this test process (nothing is mounted for the
// rest of the system, and the mounts go when the process ends). Where that is
// not allowed, the read-only case falls back to permission bits when not root,
// and the rest is skipped with the reason.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_writer.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/edit/edit_path.h"
#include "ui/file/file_commands.h"
#include "ui/file/save_dialog.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::OnNextModal;
using gc::ui::testing::ReadAll;

namespace {

// Empty when this process has a private mount namespace to mount in.
QString mountUnavailable;

QString PrepareMountNamespace() {
    if (geteuid() != 0) return QStringLiteral("not running as root");
    if (unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("unshare(CLONE_NEWNS): ") + std::strerror(errno);
    // Keep every mount made from here on inside this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("making / private: ") + std::strerror(errno);
    return {};
}

// A folder for one case; unmounted when the case ends.
class TestFolder {
  public:
    ~TestFolder() {
        if (mounted_) umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
        if (chmodded_) chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString Root() const { return dir_.path(); }

    bool MountTmpfs(const char* options, QString& why) {
        if (!mountUnavailable.isEmpty()) {
            why = mountUnavailable;
            return false;
        }
        if (mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options) != 0) {
            why = QStringLiteral("mount tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounted_ = true;
        return true;
    }
    bool MakeReadOnly(QString& why) {
        if (mounted_) {
            if (mount("tmpfs", QFile::encodeName(dir_.path()).constData(), nullptr,
                      MS_REMOUNT | MS_RDONLY, nullptr) == 0)
                return true;
            why = QStringLiteral("remount read-only: ") + std::strerror(errno);
            return false;
        }
        if (geteuid() == 0) {
            why = QStringLiteral("root ignores permission bits and cannot mount here (") +
                  mountUnavailable + u')';
            return false;
        }
        chmodded_ = chmod(QFile::encodeName(dir_.path()).constData(), 0500) == 0;
        return chmodded_;
    }
    // Writes filler until the file system has no room left.
    bool Fill() {
        QFile filler(Path("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }

  private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool chmodded_ = false;
};

}  // namespace

class TestFailedSave : public QObject {
    Q_OBJECT
  private slots:
    void oldFileSurvivesAndStaysUnsaved_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("command");
        for (const char* place : {"read-only", "full"})
            for (const char* command :
                 {"save", "save as new name", "cursor export", "save question"})
                QTest::addRow("%s, %s", place, command) << QString(place) << QString(command);
    }
    void oldFileSurvivesAndStaysUnsaved() {
        QFETCH(QString, place);
        QFETCH(QString, command);
        TestFolder folder;
        QString why;
        if (place == "full" && !folder.MountTmpfs("size=64k,mode=0700", why))
            QSKIP(qPrintable("a full file system needs a private tmpfs mount: " + why));
        if (place == "read-only" && mountUnavailable.isEmpty() &&
            !folder.MountTmpfs("size=256k,mode=0700", why))
            QSKIP(qPrintable(why));

        const bool cursor = command == "cursor export";
        const QString old = folder.Path(cursor ? "old.cur" : "old.ico");
        Editor editor;
        editor.document.canvas.SetPixel(1, 1, 0x0000FF);
        const std::vector<std::uint8_t> oldBytes =
            cursor ? BuildCursorFileBytes(editor.document.canvas, 4, 2, 3, 3)
                   : BuildIconFileBytes(editor.document.canvas, 4, 2);
        const QByteArray oldFile(reinterpret_cast<const char*>(oldBytes.data()),
                                 static_cast<qsizetype>(oldBytes.size()));
        QVERIFY(gc::ui::testing::WriteAll(old, oldFile));

        if (place == "read-only") {
            if (!folder.MakeReadOnly(why)) QSKIP(qPrintable(why));
        } else {
            QVERIFY(folder.Fill());
        }
        const QStringList before = QDir(folder.Root()).entryList(QDir::Files | QDir::Hidden);

        // The picture changed since: unsaved, with the old file's name.
        editor.document.canvas.SetPixel(2, 2, 0x00FF00);
        editor.document.Modified = true;
        const std::string oldName = ToEditorPath(old);
        editor.document.CurrentFileName = cursor ? std::string() : oldName;
        ScriptedPrompter prompter;
        QWidget host;
        EditPath edits(editor);
        auto* files = new FileCommands(&host, edits, editor, prompter);
        OnNextModal<SaveDialog>([](SaveDialog* d) {
            d->SaveAsList()->setCurrentIndex(3);
            d->HotXText()->setText("4");
            d->OkButton()->click();
        });

        QString target = old;
        if (command == "save") {
            files->Save();
        } else if (command == "save as new name") {
            target = folder.Path("new.ico");
            prompter.pathAnswers = {target};
            files->SaveAs();
        } else if (command == "cursor export") {
            prompter.pathAnswers = {old};
            files->ExportCursorCommand();
        } else {
            prompter.messageAnswers = {MessageAnswer::Yes};
            QCOMPARE(files->PromptSaveChanges(), FileCommands::kAbandon);
        }

        // The failure is shown: stop icon, the path and the system's reason.
        const QString reason =
            QString::fromLocal8Bit(std::strerror(place == "full" ? ENOSPC : EROFS));
        const auto& last = prompter.questions.last();
        QCOMPARE(last.kind, QStringLiteral("message"));
        QCOMPARE(last.icon, MessageIcon::Error);
        QVERIFY2(last.text.contains(target), qPrintable(last.text));
        if (mountUnavailable.isEmpty()) QVERIFY2(last.text.contains(reason), qPrintable(last.text));
        // A folder that cannot be written is named as the cause of a new file.
        if (place == "read-only" && command == "save as new name")
            QVERIFY2(last.text.contains(QStringLiteral("Folder ") + folder.Root()),
                     qPrintable(last.text));

        // Nothing changed on disk or in the document.
        QCOMPARE(ReadAll(old), oldFile);
        QCOMPARE(QDir(folder.Root()).entryList(QDir::Files | QDir::Hidden), before);
        QVERIFY(editor.document.Modified);
        QCOMPARE(editor.document.CurrentFileName, cursor ? std::string() : oldName);
        QVERIFY(editor.RecentFiles[0].empty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

int main(int argc, char** argv) {
    // Before Qt starts any thread: a mount namespace is per process only
    // while the process has one thread.
    mountUnavailable = PrepareMountNamespace();
    QApplication app(argc, argv);
    TestFailedSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_failed_save.moc"
