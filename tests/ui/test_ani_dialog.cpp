// frmAni: its controls, the folder view of cursor files, adding, deleting and
// reordering frames, the preview, the interval and what "Create ANI" writes or
// refuses.
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "core/iconfile/icon_writer.h"
#include "test_file_helpers.h"
#include "ui/export/ani_dialog.h"
#include "ui/file/save_dialog.h"
#include "ui/platform/registry.h"
#include "ui/platform/scripted_prompter.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::ReadAll;
using gc::ui::testing::WriteAll;

namespace {

QByteArray CursorBytes(raster::Colour colour) {
    Canvas canvas = MakeCanvas();
    for (int x = 0; x < 32; ++x) canvas.SetPixel(x, 5, colour);
    const auto bytes = BuildCursorFileBytes(canvas, 4, 0, 1, 2);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

quint32 Le32(const QByteArray& b, int at) {
    return static_cast<quint32>(testing::Le16(b, at)) |
           (static_cast<quint32>(testing::Le16(b, at + 2)) << 16);
}

}  // namespace

class TestAniDialog : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Selects path in the folder view, as a click would.
    static void Select(AniDialog& dialog, const QString& path) {
        const QModelIndex index = dialog.FileModel()->index(path);
        QVERIFY(index.isValid());
        dialog.FileView()->setCurrentIndex(index);
    }
    void AddFrames(AniDialog& dialog, const QStringList& names) {
        for (const QString& name : names) {
            Select(dialog, Path(name));
            dialog.AddSelected();
        }
    }

  private slots:
    // Each case starts without a remembered folder.
    void init() { RegWriteString(kFoldersKey, kAnimatedCursorFolder, QString()); }

    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(WriteAll(Path("a.cur"), CursorBytes(0x0000FF)));
        QVERIFY(WriteAll(Path("b.cur"), CursorBytes(0x00FF00)));
        QVERIFY(WriteAll(Path("C.CUR"), CursorBytes(0xFF0000)));
        QVERIFY(WriteAll(Path("notes.txt"), "text"));
        QVERIFY(WriteAll(Path("text.cur"), "not a cursor"));
        QVERIFY(QDir(dir_.path()).mkdir("sub"));
    }

    void controls() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        QCOMPARE(dialog.objectName(), QStringLiteral("frmAni"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create Animated Cursor"));
        QCOMPARE(dialog.size(), QSize(471, 257));
        const struct {
            const char* name;
            QPoint at;
            QSize size;
            const char* text;
        } places[] = {
            {"picPrev", {288, 8}, {36, 36}, nullptr},
            {"cmdAdd", {288, 56}, {49, 25}, "->"},
            {"cmdDelete", {288, 88}, {49, 25}, "Delete"},
            {"lstFiles", {344, 8}, {121, 147}, nullptr},
            {"Label1", {8, 202}, {}, "Interval between icons:"},
            {"cmdCreate", {376, 192}, {89, 25}, "Create ANI"},
            {"cmdCancel", {376, 224}, {89, 25}, "Cancel"},
        };
        for (const auto& p : places) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(p.name));
            QVERIFY2(widget, p.name);
            QCOMPARE(widget->pos(), p.at);
            if (!p.size.isEmpty()) QCOMPARE(widget->size(), p.size);
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QCOMPARE(button->text(), QLatin1String(p.text));
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                QCOMPARE(label->text(), QLatin1String(p.text));
            }
        }
        QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("msecs."));
        QCOMPARE(dialog.IntervalText()->text(), QStringLiteral("10"));
        QVERIFY(dialog.findChild<QPushButton*>("cmdCreate")->isDefault());
        QCOMPARE(dialog.FrameList()->count(), 0);
        // The home folder is where the view starts by default.
        AniDialog home(SystemPrompter(), nullptr);
        QCOMPARE(home.FileModel()->filePath(home.FileView()->currentIndex()), QDir::homePath());
    }

    void folderViewShowsCursorFilesAndFolders() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        QFileSystemModel* model = dialog.FileModel();
        const QModelIndex folder = model->index(dir_.path());
        QTRY_COMPARE(model->rowCount(folder), 5);
        QStringList shown;
        for (int row = 0; row < model->rowCount(folder); ++row)
            shown << model->fileName(model->index(row, 0, folder));
        shown.sort();
        QCOMPARE(shown, (QStringList{"C.CUR", "a.cur", "b.cur", "sub", "text.cur"}));
    }

    void onlyRegularFilesAndLinksToThemAreListed() {
        QTemporaryDir special;
        QVERIFY(testing::MakeSpecialFiles(special.path(), ".cur"));
        AniDialog dialog(SystemPrompter(), nullptr, special.path());
        QFileSystemModel* model = dialog.FileModel();
        const QModelIndex folder = model->index(special.path());
        QTRY_VERIFY(model->rowCount(folder) > 0);
        QTest::qWait(100);
        QStringList shown;
        for (int row = 0; row < model->rowCount(folder); ++row)
            shown << model->fileName(model->index(row, 0, folder));
        shown.sort();
        QCOMPARE(shown, (QStringList{"link.cur", "real.cur"}));
    }

    // Once the start folder is in view, folders loading later (one whose name
    // starts like a folder on the way, one on the way that changes) leave the
    // view where the user took it.
    void theViewStaysWhereTheUserTookIt() {
        QTemporaryDir base;
        QVERIFY(QDir(base.path()).mkpath("ab/start"));
        QVERIFY(QDir(base.path()).mkpath("a/inside"));
        const QString start = base.filePath("ab/start");
        AniDialog dialog(SystemPrompter(), nullptr, start);
        dialog.show();
        QTreeView* view = dialog.FileView();
        QFileSystemModel* model = dialog.FileModel();
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        QTRY_VERIFY(loaded.contains(QVariantList{start}));
        QTRY_VERIFY(view->verticalScrollBar()->value() > 0);
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(model->index(start))));

        view->verticalScrollBar()->setValue(0);
        view->expand(model->index(base.filePath("a")));
        QTRY_VERIFY(loaded.contains(QVariantList{base.filePath("a")}));
        QVERIFY(QDir(base.path()).mkdir("later"));
        QTRY_VERIFY(loaded.count(QVariantList{base.path()}) >= 1);
        QTest::qWait(300);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
    }

    void opensInTheFolderLastShown() {
        QTemporaryDir missing;
        {
            AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
            Select(dialog, Path("sub"));
            dialog.reject();
        }
        AniDialog sub(SystemPrompter(), nullptr);
        QCOMPARE(sub.FileModel()->filePath(sub.FileView()->currentIndex()), Path("sub"));
        sub.reject();
        // A file chosen: its folder; a folder gone: home.
        {
            AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
            Select(dialog, Path("b.cur"));
            dialog.reject();
        }
        AniDialog again(SystemPrompter(), nullptr);
        QCOMPARE(again.FileModel()->filePath(again.FileView()->currentIndex()), dir_.path());
        RegWriteString(kFoldersKey, kAnimatedCursorFolder, missing.path() + "/gone");
        AniDialog home(SystemPrompter(), nullptr);
        QCOMPARE(home.FileModel()->filePath(home.FileView()->currentIndex()), QDir::homePath());
    }

    void addDeleteAndReorder() {
        ScriptedPrompter prompter;
        AniDialog dialog(prompter, nullptr, dir_.path());
        // Nothing selected, then a folder: the warning, and no frame.
        dialog.FileView()->selectionModel()->clear();
        dialog.AddSelected();
        Select(dialog, Path("sub"));
        dialog.AddSelected();
        QCOMPARE(prompter.questions.size(), 2);
        for (const auto& q : prompter.questions) {
            QCOMPARE(q.text, QStringLiteral("You must select a file to add !"));
            QCOMPARE(q.icon, MessageIcon::Warning);
        }
        QCOMPARE(dialog.FrameList()->count(), 0);

        // The same file twice makes two frames; a double click adds too.
        AddFrames(dialog, {"a.cur", "b.cur", "a.cur"});
        const QModelIndex c = dialog.FileModel()->index(Path("C.CUR"));
        dialog.FileView()->setCurrentIndex(c);
        emit dialog.FileView()->doubleClicked(c);
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("a.cur"), Path("b.cur"), Path("a.cur"), Path("C.CUR")}));

        dialog.FrameList()->setCurrentRow(1);
        dialog.findChild<QPushButton*>("cmdDown")->click();
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("a.cur"), Path("a.cur"), Path("b.cur"), Path("C.CUR")}));
        QCOMPARE(dialog.FrameList()->currentRow(), 2);
        dialog.findChild<QPushButton*>("cmdUp")->click();
        dialog.findChild<QPushButton*>("cmdUp")->click();
        dialog.findChild<QPushButton*>("cmdUp")->click();  // already first: stays
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("b.cur"), Path("a.cur"), Path("a.cur"), Path("C.CUR")}));
        dialog.findChild<QPushButton*>("cmdDelete")->click();
        QCOMPARE(dialog.Frames(), (QStringList{Path("a.cur"), Path("a.cur"), Path("C.CUR")}));
        // Delete with no entry selected does nothing.
        dialog.FrameList()->clearSelection();
        dialog.FrameList()->setCurrentRow(-1);
        dialog.DeleteSelected();
        QCOMPARE(dialog.FrameList()->count(), 3);
        QCOMPARE(prompter.questions.size(), 2);
    }

    void previewDrawsCursorsAndKeepsItsPictureOtherwise() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        dialog.Preview(Path("a.cur"));
        const QImage red = dialog.PreviewBox()->grab().toImage();
        const QPoint inner = dialog.PreviewBox()->contentsRect().topLeft();
        QCOMPARE(red.pixelColor(inner + QPoint(3, 5)), QColor(255, 0, 0));
        QCOMPARE(red.pixelColor(inner + QPoint(3, 6)), QColor(Qt::white));  // transparent
        dialog.Preview(Path("text.cur"));
        dialog.Preview(Path("missing.cur"));
        QCOMPARE(dialog.PreviewBox()->grab().toImage(), red);
    }

    void intervals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rate");  // 0: refused
        QTest::newRow("10") << "10" << 1;
        QTest::newRow("15") << "15" << 1;
        QTest::newRow("100") << "100" << 6;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("0.5") << "0.5" << 0;
        QTest::newRow("abc") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("400 digits") << QString(400, '7') << 0;
    }
    void intervals() {
        QFETCH(QString, text);
        QFETCH(int, rate);
        ScriptedPrompter prompter;
        const QString out = Path("interval.ani");
        QFile::remove(out);
        prompter.pathAnswers << out;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"a.cur"});
        dialog.IntervalText()->setText(text);
        dialog.findChild<QPushButton*>("cmdCreate")->click();
        QCOMPARE(prompter.questions.size(), 1);
        const auto& q = prompter.questions.first();
        if (rate == 0) {
            QCOMPARE(q.kind, QStringLiteral("message"));
            QCOMPARE(q.text, QStringLiteral("Invalid interval"));
            QCOMPARE(q.icon, MessageIcon::Error);
            QVERIFY(!QFile::exists(out));
            return;
        }
        QCOMPARE(q.kind, QStringLiteral("save"));
        QCOMPARE(q.text, QStringLiteral("Save Animated Cursor"));
        QCOMPARE(q.filter, QStringLiteral("Animated cursors (*.ani)") + QChar(0) +
                               QStringLiteral("*.ani") + QChar(0));
        QCOMPARE(q.defaultExtension, QStringLiteral("ani"));
        const QByteArray file = ReadAll(out);
        QCOMPARE(file.size(), 172 + 8 + CursorBytes(0).size());
        QCOMPARE(Le32(file, 20 + 28), static_cast<quint32>(rate));
    }

    void emptyListAndCancelledNameWriteNothing() {
        ScriptedPrompter prompter;
        AniDialog dialog(prompter, nullptr, dir_.path());
        dialog.findChild<QPushButton*>("cmdCreate")->click();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Please, select some files !"));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Warning);
        // With a frame, the name is asked; an empty answer stops there.
        AddFrames(dialog, {"b.cur"});
        dialog.CreateAnimatedCursor();
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions[1].kind, QStringLiteral("save"));
        QCOMPARE(dialog.FrameList()->count(), 1);
    }

    void framesAreWrittenInListOrder() {
        ScriptedPrompter prompter;
        const QString out = Path("order.ani");
        prompter.pathAnswers << out;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"b.cur", "a.cur", "b.cur"});
        dialog.CreateAnimatedCursor();
        const QByteArray file = ReadAll(out);
        const QByteArray a = CursorBytes(0x0000FF);
        const QByteArray b = CursorBytes(0x00FF00);
        QCOMPARE(file.size(), 172 + 3 * (8 + a.size()));
        QCOMPARE(file.mid(180, b.size()), b);
        QCOMPARE(file.mid(180 + 8 + b.size(), a.size()), a);
        QCOMPARE(file.mid(180 + 16 + 2 * b.size(), b.size()), b);
    }

    void aFrameGoneOrNotACursorIsNamedAndTheOldOutputStays() {
        const QString gone = Path("gone.cur");
        QVERIFY(WriteAll(gone, CursorBytes(0)));
        const QString out = Path("old.ani");
        QVERIFY(WriteAll(out, "old contents"));
        for (const QString& bad : {gone, Path("text.cur")}) {
            ScriptedPrompter prompter;
            prompter.pathAnswers << out;
            AniDialog dialog(prompter, nullptr, dir_.path());
            AddFrames(dialog, {"a.cur", QFileInfo(bad).fileName()});
            QFile::remove(gone);
            dialog.CreateAnimatedCursor();
            QCOMPARE(prompter.questions.size(), 2);
            const auto& q = prompter.questions[1];
            QCOMPARE(q.icon, MessageIcon::Error);
            QVERIFY2(q.text.startsWith(QStringLiteral("The frame could not be used:\n") + bad),
                     qPrintable(q.text));
            QCOMPARE(ReadAll(out), QByteArray("old contents"));
        }
    }

    void anOutputThatCannotBeWrittenIsReported() {
        ScriptedPrompter prompter;
        const QString out = Path("no-such-folder/x.ani");
        prompter.pathAnswers << out;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"a.cur"});
        dialog.CreateAnimatedCursor();
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions[1].icon, MessageIcon::Error);
        QVERIFY(prompter.questions[1].text.startsWith(
            QStringLiteral("The file could not be saved:\n") + out));
    }
};

QTEST_MAIN(TestAniDialog)
#include "test_ani_dialog.moc"
