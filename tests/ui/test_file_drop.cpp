// Files dropped on the main window, through synthesised drag and drop events:
// each kind goes where it belongs, told by content, after the save question.
#include <sys/stat.h>

#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

#include "core/canvas/editor.h"
#include "core/export/animated_cursor.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/export/ani_dialog.h"
#include "ui/file/import_dialog.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "window_fixture.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::OnNextModal;

namespace {

// GC_FIXTURES_DIR has to be a string literal set by the build, as it is joined to "/" at compile
// time.
QString Fixture(const char* name) { return QStringLiteral(GC_FIXTURES_DIR "/") + name; }

// Drags urls over target and drops them at its centre; returns whether the
// drag was accepted on entering and the drop accepted. The drop's work runs
// once the events are processed.
std::pair<bool, bool> DragAndDrop(QWidget* target, const QList<QUrl>& urls) {
    // The events only point to this data, so it has to live until both have been handled.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    // As in a real drag, a target that refuses the drag on entering is never sent the drop.
    if (enter.isAccepted()) QApplication::sendEvent(target, &drop);
    // Taken before the wait, so the pair tells how the events were answered and not what the later
    // work did.
    const std::pair<bool, bool> result{enter.isAccepted(), drop.isAccepted()};
    // Runs the event loop for 20 ms so that work put off by the drop, such as a question or
    // opening a file, is done before the caller checks it.
    QTest::qWait(20);
    return result;
}

std::pair<bool, bool> DropFile(QWidget* target, const QString& path) {
    return DragAndDrop(target, {QUrl::fromLocalFile(path)});
}

}  // namespace

// The first test asks KindOfDroppedFile directly; the others send events to a window and watch
// where the file ends up. ScriptedPrompter stands in for the real message boxes: it gives the
// answers queued in messageAnswers and records what was asked in questions, so a test can check
// both the wording and the number of questions.
class FileDropTest : public QObject {
    Q_OBJECT
  private slots:
    void kindsAreToldByContent() {
        QTemporaryDir dir;
        // Writes a file and returns its path. The QFile closes as the lambda ends, so the bytes
        // are on disk before the path is used.
        const auto write = [&dir](const QString& name, const QByteArray& bytes) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return file.fileName();
        };
        QImage picture(5, 3, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Saved with an explicit format, because the extension .dat names none.
        picture.save(dir.filePath("photo.dat"), "JPEG");
        // Qt writes no GIF: a one-pixel GIF by hand.
        const QByteArray gif = QByteArray::fromHex(
            "47494638396101000100800000ff000000000021f90401000000002c00000000010001000002024401003"
            "b");
        const QByteArray icon = testing::ReadAll(Fixture("std24.ico"));
        // Names and contents disagree on purpose: the icon bytes are called named.png and plain
        // words are called notes.ico. The two RIFF files share their first eight bytes and their
        // extension, so only the last four, ACON or WAVE, tell them apart. Byte strings with zeros
        // inside are given a length, as they would otherwise end at the first zero.
        struct Case {
            QString path;
            DroppedKind kind;
        } cases[] = {
            {write("named.png", icon), DroppedKind::IconOrCursor},
            {Fixture("cursor.cur"), DroppedKind::IconOrCursor},
            {write("arrow", QByteArray("Xcur\x10\0\0\0", 8)), DroppedKind::IconOrCursor},
            {write("spin.ani", QByteArray("RIFF\4\0\0\0ACON", 12)), DroppedKind::AnimatedCursor},
            {write("wave.ani", QByteArray("RIFF\4\0\0\0WAVE", 12)), DroppedKind::Other},
            {dir.filePath("photo.dat"), DroppedKind::Picture},
            {picture.save(dir.filePath("p.bmp"), "BMP") ? dir.filePath("p.bmp") : QString(),
             DroppedKind::Picture},
            {write("picture.gif", gif), DroppedKind::Picture},
            {write("notes.ico", "just some words"), DroppedKind::Other},
            {write("empty.cur", ""), DroppedKind::Other},
            {write("none.ico", QByteArray("\0\0\1\0\0\0", 6)), DroppedKind::Other},
        };
        for (const Case& c : cases) {
            QString reason;
            QCOMPARE(KindOfDroppedFile(c.path, &reason), c.kind);
            // A file that could be read gives no reason, even when its kind is Other; a reason is
            // kept for paths that could not be read as files.
            QVERIFY2(reason.isEmpty(), qPrintable(c.path + ": " + reason));
        }
        // A folder, a missing file and a FIFO (which must not block) say why.
        const QString fifo = dir.filePath("pipe");
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
        // plain open would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        for (const QString& path : {dir.path(), dir.filePath("missing.ico"), fifo}) {
            QString reason;
            QCOMPARE(KindOfDroppedFile(path, &reason), DroppedKind::Other);
            QVERIFY2(!reason.isEmpty(), qPrintable(path));
        }
    }

    void droppedIconOpensAfterTheSaveQuestion() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        Editor& editor = f.editor();
        // Unsaved changes are what make the window ask before it opens another file.
        editor.document.Modified = true;
        const QString path = Fixture("std24.ico");

        // Cancel at the save question: nothing opens.
        prompter.messageAnswers = {MessageAnswer::Cancel};
        // The drop is accepted even though the user then cancels: the answer to the drag comes
        // first and the save question later.
        QCOMPARE(DropFile(f.window.grid(), path), std::make_pair(true, true));
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].buttons, MessageButtons::YesNoCancel);
        QVERIFY(editor.document.CurrentFileName.empty());

        // No: the dropped file opens, as Open would open it.
        prompter.messageAnswers = {MessageAnswer::No};
        DropFile(f.window.grid(), path);
        QCOMPARE(QString::fromStdString(editor.document.CurrentFileName), path);
        // The changes were given up with No, so the newly opened document starts unmodified.
        QVERIFY(!editor.document.Modified);
        QVERIFY(f.window.windowTitle().startsWith(path));
        // The count runs over both drops, so the second one asked exactly once more.
        QCOMPARE(prompter.questions.size(), 2);
    }

    void droppedPictureOpensImportWithIt() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        QTemporaryDir dir;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString path = dir.filePath("holiday.jpeg.txt");  // a PNG by content
        QVERIFY(picture.save(path, "PNG"));
        // Stays an invalid size unless the import dialog opens with a picture, so the check below
        // covers both.
        QSize shown;
        OnNextModal<ImportDialog>([&shown](ImportDialog* d) {
            if (d->HasPicture()) shown = d->Picture().size();
            // Closes the dialog, which would otherwise stay open and hold up the test.
            d->reject();
        });
        DropFile(&f.window, path);
        // Polls for a while instead of comparing once, so the dialog may appear later than the
        // short wait in DropFile.
        QTRY_COMPARE(shown, QSize(40, 30));
        QVERIFY(prompter.questions.isEmpty());  // nothing to save, nothing asked
    }

    void droppedAnimationOpensTheBuilder() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        QTemporaryDir dir;
        QFile file(dir.filePath("busy.ani"));
        file.open(QIODevice::WriteOnly);
        QFile cursor(Fixture("cursor.cur"));
        QVERIFY(cursor.open(QIODevice::ReadOnly));
        const QByteArray frame = cursor.readAll();
        // Each frame is the whole content of a cursor file, here the same one twice, so the
        // builder should list two frames.
        const auto bytes = BuildAnimatedCursorBytes(
            std::vector<std::vector<std::uint8_t>>(2, {frame.begin(), frame.end()}), 6);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        file.close();
        QStringList frames;
        OnNextModal<AniDialog>([&frames](AniDialog* d) {
            frames = d->Frames();
            d->reject();
        });
        DropFile(&f.window, file.fileName());
        // The frames have no files of their own, so they are labelled with the animation's path
        // and a number counted from 1.
        QTRY_COMPARE(frames,
                     (QStringList{file.fileName() + ", frame 1", file.fileName() + ", frame 2"}));
        QVERIFY(prompter.questions.isEmpty());
        // A damaged one is reported, and the builder does not open.
        file.open(QIODevice::WriteOnly);
        // Opening with WriteOnly has emptied the file, so these 12 bytes are all of it. They are
        // enough to be told as an animated cursor, as the first test shows, but hold no frames, so
        // the failure comes only when the file is read.
        file.write(QByteArray("RIFF\4\0\0\0ACON", 12));
        file.close();
        DropFile(&f.window, file.fileName());
        // Nothing was asked before, so the one entry is the error report.
        QTRY_COMPARE(prompter.questions.size(), 1);
        QVERIFY(prompter.questions[0].text.startsWith("The animated cursor could not be opened:"));
    }

    void otherFilesAreNamedInAMessage() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        QTemporaryDir dir;
        QFile file(dir.filePath("letter.ico"));
        file.open(QIODevice::WriteOnly);
        file.write("Dear reader");
        file.close();
        // With unsaved changes a save question would be due if the window meant to open something.
        // A single message for each path shows that the kind is settled first.
        f.editor().document.Modified = true;
        for (const QString& path : {file.fileName(), dir.path()}) {
            // Emptied for each path, so the count below applies to that path alone.
            prompter.questions.clear();
            DropFile(&f.window, path);
            QCOMPARE(prompter.questions.size(), 1);  // no save question first
            QVERIFY2(prompter.questions[0].text.contains(path),
                     qPrintable(prompter.questions[0].text));
            QCOMPARE(prompter.questions[0].icon, MessageIcon::Warning);
        }
        // A refused file leaves the document and its unsaved changes as they were.
        QVERIFY(f.editor().document.Modified);
    }

    void onlyLocalFilesAreTaken() {
        ScriptedPrompter prompter;
        WindowFixture f(prompter);
        // A web address is refused as the drag enters, so no drop follows.
        QCOMPARE(DragAndDrop(&f.window, {QUrl("https://www.brackwen.example/a.ico")}).first, false);
        QMimeData text;
        // The text is the path of a real icon, but it is plain text and not a list of addresses,
        // so it does not count as a file.
        text.setText(Fixture("std24.ico"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&f.window, &enter);
        QVERIFY(!enter.isAccepted());
        // Of several addresses the first local file is opened.
        DragAndDrop(&f.window, {QUrl("https://www.brackwen.example/a.ico"),
                                QUrl::fromLocalFile(Fixture("cursor.cur")),
                                QUrl::fromLocalFile(Fixture("std24.ico"))});
        // The web address is skipped and cursor.cur comes before std24.ico, so it is the one
        // opened; the third entry is ignored.
        QCOMPARE(QString::fromStdString(f.editor().document.CurrentFileName),
                 Fixture("cursor.cur"));
        // The new window has no unsaved changes, so the file opens without a question.
        QVERIFY(prompter.questions.isEmpty());
    }
};

QTEST_MAIN(FileDropTest)
#include "test_file_drop.moc"
