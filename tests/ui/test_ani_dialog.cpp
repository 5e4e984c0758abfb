// frmAni: its controls, the folder view of cursor files, adding, deleting and
// reordering frames, the preview, the interval and what "Create ANI" writes or
// refuses.
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

#include "core/canvas/canvas.h"
#include "core/export/animated_cursor.h"
#include "core/iconfile/icon_writer.h"
#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/export/ani_dialog.h"
#include "ui/export/ani_preview.h"
#include "ui/file/save_dialog.h"
#include "ui/platform/registry.h"

using namespace gc;
using namespace gc::ui;
using gc::ui::testing::ReadAll;
using gc::ui::testing::WriteAll;

namespace {

// Builds a whole .cur file: row 5 of the canvas in the given colour, the rest left as MakeCanvas
// made it, with the hotspot at 1,2. Colours are 0xBBGGRR, so 0x0000FF comes out red. The length
// does not depend on the colour, which lets the cases compute file sizes from any of these
// cursors.
QByteArray CursorBytes(raster::Colour colour) {
    Canvas canvas = MakeCanvas();
    for (int x = 0; x < 32; ++x) canvas.SetPixel(x, 5, colour);
    const auto bytes = BuildCursorFileBytes(canvas, 4, 0, 1, 2);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

using Frames = std::vector<std::vector<std::uint8_t>>;

std::vector<std::uint8_t> Std(const QByteArray& b) { return {b.begin(), b.end()}; }

QByteArray ToQt(const std::vector<std::uint8_t>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Appends each value low byte first, whatever the byte order of the machine: 36 becomes 24 00 00
// 00 in hexadecimal.
QByteArray Le32s(std::initializer_list<quint32> values) {
    QByteArray out;
    for (quint32 v : values) {
        for (int i = 0; i < 4; ++i) out.append(static_cast<char>(v >> (8 * i)));
    }
    return out;
}

// A RIFF chunk is a four-character tag, the length and the data, padded to an even size. The
// length leaves the pad byte out: the five bytes of "Spin" with its zero give length 5 and 14
// bytes in all. The tag must have four characters, hence the space in "seq ".
QByteArray RiffChunk(const char* tag, const QByteArray& data) {
    QByteArray out = QByteArray(tag, 4) + Le32s({static_cast<quint32>(data.size())}) + data;
    if (data.size() % 2) out.append('\0');
    return out;
}

quint32 Le32(const QByteArray& b, int at) {
    return static_cast<quint32>(testing::Le16(b, at)) |
           (static_cast<quint32>(testing::Le16(b, at + 2)) << 16);
}

}  // namespace

// The cases drive an AniDialog through its controls and compare what it lists, asks and writes. A
// ScriptedPrompter answers from the queued paths and message answers and records each question, so
// the count and order of questions can be checked; SystemPrompter() serves the cases that expect
// none. The cursor files are made once in initTestCase(), and init() empties the remembered folder
// before each case, since a dialog that closes stores one.
class TestAniDialog : public QObject {
    Q_OBJECT
  private:
    // One folder serves nearly all cases, so a case that adds a .cur file here has to delete it
    // again: two cases count exactly five entries. The .ani files written here do not show in that
    // count.
    QTemporaryDir dir_;
    QString Path(const QString& name) const { return dir_.filePath(name); }

    // Selects path in the folder view, as a click would.
    static void Select(AniDialog& dialog, const QString& path) {
        // index() gives a valid index for a path that exists without waiting for its folder to be
        // listed. A failed QVERIFY returns from this helper, not from the case that called it.
        const QModelIndex index = dialog.FileModel()->index(path);
        QVERIFY(index.isValid());
        dialog.FileView()->setCurrentIndex(index);
    }
    // Adds one file at a time in the order of names, so the list order is known and a name given
    // twice makes two frames.
    void AddFrames(AniDialog& dialog, const QStringList& names) {
        for (const QString& name : names) {
            Select(dialog, Path(name));
            dialog.AddSelected();
        }
    }

  private slots:
    // Each case starts without a remembered folder.
    void init() { RegWriteString(kFoldersKey, kAnimatedCursorFolder, QString()); }

    // Together the files try the filter: C.CUR has its extension in capitals, notes.txt must stay
    // hidden, and text.cur is listed for its name but fails as a frame because of its contents.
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
        QCOMPARE(dialog.size(), QSize(652, 264));
        const struct {
            const char* name;
            QPoint at;
            QSize size;
            const char* text;
        } places[] = {
            {"picPrev", {288, 8}, {36, 36}, nullptr},
            {"cmdAdd", {288, 56}, {49, 25}, "->"},
            {"cmdDelete", {288, 88}, {49, 25}, "Delete"},
            {"lstFiles", {344, 8}, {220, 165}, nullptr},
            {"picPlay", {572, 8}, {68, 68}, nullptr},
            {"cmdPlay", {572, 84}, {72, 25}, "Play"},
            {"cmdStop", {572, 116}, {72, 25}, "Stop"},
            {"lblTitle", {8, 180}, {}, "Title: Created with Glyphcrafter - www.brackwen.example"},
            {"lblAuthor", {8, 198}, {}, "Author: Brackwen Team"},
            {"Label1", {8, 232}, {}, "Interval between icons:"},
            {"cmdOpen", {364, 228}, {89, 25}, "Open..."},
            {"cmdCreate", {458, 228}, {89, 25}, "Create ANI"},
            {"cmdCancel", {552, 228}, {92, 25}, "Cancel"},
        };
        for (const auto& p : places) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(p.name));
            QVERIFY2(widget, p.name);
            QCOMPARE(widget->pos(), p.at);
            if (!p.size.isEmpty()) QCOMPARE(widget->size(), p.size);
            // Texts are compared for buttons and labels. A null text becomes an empty
            // QLatin1String, so a picture that happens to be a QLabel must show no text.
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                QCOMPARE(button->text(), QLatin1String(p.text));
            } else if (auto* label = qobject_cast<QLabel*>(widget)) {
                QCOMPARE(label->text().trimmed(), QLatin1String(p.text));
            }
        }
        QCOMPARE(dialog.findChild<QLabel*>("Label2")->text(), QStringLiteral("msecs."));
        QCOMPARE(dialog.IntervalText()->text(), QStringLiteral("10"));
        QVERIFY(dialog.findChild<QPushButton*>("cmdCreate")->isDefault());
        QCOMPARE(dialog.FrameList()->topLevelItemCount(), 0);
        // The home folder is where the view starts by default.
        AniDialog home(SystemPrompter(), nullptr);
        QCOMPARE(home.FileModel()->filePath(home.FileView()->currentIndex()), QDir::homePath());
    }

    void folderViewShowsCursorFilesAndFolders() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        QFileSystemModel* model = dialog.FileModel();
        const QModelIndex folder = model->index(dir_.path());
        // QFileSystemModel reads folders on another thread and adds rows through the event loop,
        // so the count is waited for.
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
        // The wait goes on after the first row so that an entry listed wrongly has time to turn
        // up; waiting for exactly two rows could stop too early to see it.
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
        // "a" is the beginning of "ab", so a plain prefix comparison would take it for a folder on
        // the way to ab/start.
        QVERIFY(QDir(base.path()).mkpath("ab/start"));
        QVERIFY(QDir(base.path()).mkpath("a/inside"));
        const QString start = base.filePath("ab/start");
        AniDialog dialog(SystemPrompter(), nullptr, start);
        dialog.show();
        QTreeView* view = dialog.FileView();
        QFileSystemModel* model = dialog.FileModel();
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        QTRY_VERIFY(loaded.contains(QVariantList{start}));
        // A scroll value above 0 shows that the view has moved towards the start folder, the
        // rectangle below that its row is really in sight.
        QTRY_VERIFY(view->verticalScrollBar()->value() > 0);
        QTRY_VERIFY(view->viewport()->rect().contains(view->visualRect(model->index(start))));

        view->verticalScrollBar()->setValue(0);
        view->expand(model->index(base.filePath("a")));
        QTRY_VERIFY(loaded.contains(QVariantList{base.filePath("a")}));
        QVERIFY(QDir(base.path()).mkdir("later"));
        QTRY_VERIFY(loaded.count(QVariantList{base.path()}) >= 1);
        // The loads and the new folder get 300 ms to disturb the view before its scroll value is
        // checked.
        QTest::qWait(300);
        QCOMPARE(view->verticalScrollBar()->value(), 0);
    }

    void opensInTheFolderLastShown() {
        QTemporaryDir missing;
        {
            AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
            Select(dialog, Path("sub"));
            // Closing stores the folder, which the next dialog, given no start folder, opens in.
            // The block destroys the first dialog before that.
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
        QCOMPARE(dialog.FrameList()->topLevelItemCount(), 0);

        // The same file twice makes two frames; a double click adds too.
        AddFrames(dialog, {"a.cur", "b.cur", "a.cur"});
        const QModelIndex c = dialog.FileModel()->index(Path("C.CUR"));
        dialog.FileView()->setCurrentIndex(c);
        emit dialog.FileView()->doubleClicked(c);
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("a.cur"), Path("b.cur"), Path("a.cur"), Path("C.CUR")}));

        // From a, b, a, C the entry b goes down to a, a, b, C and stays current at index 2. Two
        // steps up give b, a, a, C, a third changes nothing, and Delete then takes out b, leaving
        // a, a, C. The buttons work on the current entry, so that has to follow the one that
        // moved.
        dialog.FrameList()->setCurrentItem(dialog.FrameList()->topLevelItem(1));
        dialog.findChild<QPushButton*>("cmdDown")->click();
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("a.cur"), Path("a.cur"), Path("b.cur"), Path("C.CUR")}));
        QCOMPARE(dialog.FrameList()->indexOfTopLevelItem(dialog.FrameList()->currentItem()), 2);
        dialog.findChild<QPushButton*>("cmdUp")->click();
        dialog.findChild<QPushButton*>("cmdUp")->click();
        dialog.findChild<QPushButton*>("cmdUp")->click();  // already first: stays
        QCOMPARE(dialog.Frames(),
                 (QStringList{Path("b.cur"), Path("a.cur"), Path("a.cur"), Path("C.CUR")}));
        dialog.findChild<QPushButton*>("cmdDelete")->click();
        QCOMPARE(dialog.Frames(), (QStringList{Path("a.cur"), Path("a.cur"), Path("C.CUR")}));
        // Delete with no entry selected does nothing.
        dialog.FrameList()->clearSelection();
        // Clearing the selection leaves the current item in place, so that is taken away too.
        dialog.FrameList()->setCurrentItem(nullptr);
        dialog.DeleteSelected();
        QCOMPARE(dialog.FrameList()->topLevelItemCount(), 3);
        // Unlike adding with nothing selected, this gives no warning: the count is still the two
        // from above.
        QCOMPARE(prompter.questions.size(), 2);
    }

    void previewDrawsCursorsAndKeepsItsPictureOtherwise() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        dialog.Preview(Path("a.cur"));
        const QImage red = dialog.PreviewBox()->grab().toImage();
        // The grabbed image includes the frame of the box, so the points are counted from the
        // contents: 3,5 lies on the coloured row, 3,6 just under it.
        const QPoint inner = dialog.PreviewBox()->contentsRect().topLeft();
        QCOMPARE(red.pixelColor(inner + QPoint(3, 5)), QColor(255, 0, 0));
        QCOMPARE(red.pixelColor(inner + QPoint(3, 6)), QColor(Qt::white));  // transparent
        dialog.Preview(Path("text.cur"));
        dialog.Preview(Path("missing.cur"));
        QCOMPARE(dialog.PreviewBox()->grab().toImage(), red);
    }

    // Intervals are stored in sixtieths of a second: 100 ms give 100 * 60 / 1000 = 6, while 10 and
    // 15 ms give 0.6 and 0.9 and are stored as 1. The 400 digits exceed the range of int and
    // double and have to be refused rather than wrap round or become infinite.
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
        // The rows share the output name, so the file of an earlier row must go before its absence
        // can prove a refusal.
        QFile::remove(out);
        prompter.pathAnswers << out;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"a.cur"});
        dialog.IntervalText()->setText(text);
        dialog.findChild<QPushButton*>("cmdCreate")->click();
        // One question in either case: a bad interval is reported before any name is asked, and a
        // good one leads straight to the name.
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
        // 172 bytes come before the first icon chunk, then 8 for its tag and length and the cursor
        // itself.
        QCOMPARE(file.size(), 172 + 8 + CursorBytes(0).size());
        // The rate sits at 48: 12 bytes of RIFF header, 8 of the anih tag and length, then 28 for
        // the seven values before it.
        QCOMPARE(Le32(file, 20 + 28), static_cast<quint32>(rate));
    }

    void emptyListAndCancelledNameWriteNothing() {
        ScriptedPrompter prompter;
        AniDialog dialog(prompter, nullptr, dir_.path());
        dialog.findChild<QPushButton*>("cmdCreate")->click();
        // The warning is the one question so far: the empty list is found before a name is asked.
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Please, select some files !"));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Warning);
        // With a frame, the name is asked; an empty answer stops there.
        AddFrames(dialog, {"b.cur"});
        dialog.CreateAnimatedCursor();
        QCOMPARE(prompter.questions.size(), 2);
        QCOMPARE(prompter.questions[1].kind, QStringLiteral("save"));
        QCOMPARE(dialog.FrameList()->topLevelItemCount(), 1);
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
        // With cursors of n bytes, the first starts at 172 + 8 = 180, the second at 188 + n and
        // the third at 196 + 2n, as each chunk adds 8 bytes of its own. No pad bytes come in
        // because n is even.
        QCOMPARE(file.mid(180, b.size()), b);
        QCOMPARE(file.mid(180 + 8 + b.size(), a.size()), a);
        QCOMPARE(file.mid(180 + 16 + 2 * b.size(), b.size()), b);
    }

    void aFrameGoneOrNotACursorIsNamedAndTheOldOutputStays() {
        const QString gone = Path("gone.cur");
        // The file has to exist at first, as AddFrames selects it in the folder view, and is
        // deleted once it is in the list. In the second round it is gone already and remove() does
        // nothing.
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
            // The chosen file already has contents, so the frames must be read and accepted before
            // it is overwritten, or they would be lost.
            QCOMPARE(ReadAll(out), QByteArray("old contents"));
        }
    }

    void openShowsTheFramesTheirIntervalsAndTextsAndSavesThemBack() {
        // A hand-made file: frames b and a, played b, a, b, b at their own rates.
        const QByteArray a = CursorBytes(0x0000FF);
        const QByteArray b = CursorBytes(0x00FF00);
        // The header declares 2 icons and 4 steps, rate 6 and flags 3: icon data in bit 0, a
        // sequence in bit 1. The sequence 0, 1, 0, 0 picks b, a, b, b, and the rates 6, 12, 3, 3
        // make 100, 200, 50 and 50 ms. The length 5 takes in the zero that ends "Spin".
        const QByteArray body =
            RiffChunk("anih", Le32s({36, 2, 4, 0, 0, 0, 0, 6, 3})) +
            RiffChunk("seq ", Le32s({0, 1, 0, 0})) + RiffChunk("rate", Le32s({6, 12, 3, 3})) +
            RiffChunk("LIST", "INFO" + RiffChunk("INAM", QByteArray("Spin", 5))) +
            RiffChunk("LIST", "fram" + RiffChunk("icon", b) + RiffChunk("icon", a));
        const QString spin = Path("spin.ani");
        // The RIFF length counts "ACON" and the chunks, not the 8 bytes of tag and length before
        // them.
        QVERIFY(WriteAll(spin,
                         "RIFF" + Le32s({static_cast<quint32>(4 + body.size())}) + "ACON" + body));

        ScriptedPrompter prompter;
        prompter.pathAnswers << spin << Path("again.ani");
        AniDialog dialog(prompter, nullptr, dir_.path());
        dialog.findChild<QPushButton*>("cmdOpen")->click();
        QCOMPARE(prompter.questions[0].kind, QStringLiteral("open"));
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Open Animated Cursor"));
        // Each step is a row of its own, named after the icon it shows, counted from 1, so icon 0
        // appears three times as frame 1.
        QCOMPARE(dialog.Frames(), (QStringList{spin + ", frame 1", spin + ", frame 2",
                                               spin + ", frame 1", spin + ", frame 1"}));
        QCOMPARE(dialog.FrameList()->topLevelItem(1)->text(0), QStringLiteral("spin.ani, frame 2"));
        QCOMPARE(dialog.FrameList()->topLevelItem(1)->text(1), QStringLiteral("200 ms"));
        QCOMPARE(dialog.Rates(), (std::vector<std::uint32_t>{6, 12, 3, 3}));
        QVERIFY(!dialog.FrameList()->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(dialog.findChild<QLabel*>("lblTitle")->text(), QStringLiteral("Title: Spin"));
        // The file has no author, which is shown as such rather than with the dialog's default
        // "Author: Brackwen Team".
        QCOMPARE(dialog.findChild<QLabel*>("lblAuthor")->text(), QStringLiteral("Author: (none)"));

        // Saved again: each step a frame of its own, the texts as they were.
        dialog.CreateAnimatedCursor();
        QCOMPARE(prompter.questions.size(), 2);
        const std::vector<std::vector<std::uint8_t>> frames = {Std(b), Std(a), Std(b), Std(b)};
        const std::vector<std::uint32_t> rates = {6, 12, 3, 3};
        // The expected bytes hold four frames for four steps, without sharing the repeated icon,
        // and std::nullopt keeps the absent author absent.
        QCOMPARE(ReadAll(Path("again.ani")),
                 ToQt(BuildAnimatedCursorBytes(frames, rates, {"Spin", std::nullopt})));

        // A file we wrote opens with one interval for all, shown in the box,
        // and saves back byte for byte.
        const QByteArray ours = ToQt(BuildAnimatedCursorBytes(Frames{Std(a), Std(b)}, 6));
        QVERIFY(WriteAll(Path("ours.ani"), ours));
        // The list still holds four frames, so OpenFile asks before replacing it and needs the
        // answer queued in advance.
        prompter.messageAnswers << MessageAnswer::Yes;
        QVERIFY(dialog.OpenFile(Path("ours.ani")));
        QCOMPARE(prompter.questions.last().icon, MessageIcon::Question);
        QCOMPARE(dialog.IntervalText()->text(), QStringLiteral("100"));
        prompter.pathAnswers << Path("ours-again.ani");
        dialog.CreateAnimatedCursor();
        QCOMPARE(ReadAll(Path("ours-again.ani")), ours);
    }

    void openRefusesHostileFilesAndAsksBeforeReplacingTheList() {
        // The header claims 1000000000 frames and steps while the file holds a single icon. The
        // dialog has to refuse it with a message that names the count.
        const QByteArray hostile =
            RiffChunk("anih", Le32s({36, 1000000000, 1000000000, 0, 0, 0, 0, 6, 1})) +
            RiffChunk("LIST", "fram" + RiffChunk("icon", CursorBytes(0)));
        QVERIFY(WriteAll(
            Path("hostile.ani"),
            "RIFF" + Le32s({static_cast<quint32>(4 + hostile.size())}) + "ACON" + hostile));
        QVERIFY(WriteAll(Path("one.ani"),
                         ToQt(BuildAnimatedCursorBytes(Frames{Std(CursorBytes(0))}, 6))));
        ScriptedPrompter prompter;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"a.cur"});
        QVERIFY(!dialog.OpenFile(Path("hostile.ani")));
        QCOMPARE(prompter.questions.last().icon, MessageIcon::Error);
        QVERIFY2(prompter.questions.last().text.startsWith(
                     "The animated cursor could not be opened:\n" + Path("hostile.ani")),
                 qPrintable(prompter.questions.last().text));
        QVERIFY(prompter.questions.last().text.contains("1000000000 frames"));
        // Answered No, the list stays.
        prompter.messageAnswers << MessageAnswer::No;
        QVERIFY(!dialog.OpenFile(Path("one.ani")));
        QCOMPARE(dialog.Frames(), QStringList{Path("a.cur")});
        // The list is not empty, yet the refused file brought one question, the error, so a file
        // is checked before replacing the list is asked about. The second question is the one
        // answered No.
        QCOMPARE(prompter.questions.size(), 2);
    }

    void intervalsForTheSelectionOrEveryFrame() {
        ScriptedPrompter prompter;
        AniDialog dialog(prompter, nullptr, dir_.path());
        AddFrames(dialog, {"a.cur", "b.cur", "C.CUR"});
        QCOMPARE(dialog.Rates(), (std::vector<std::uint32_t>{1, 1, 1}));
        QTreeWidget* list = dialog.FrameList();
        QLineEdit* box = dialog.IntervalText();
        // Enter sets the selected frames' interval, and does not create the file.
        list->topLevelItem(0)->setSelected(true);
        list->topLevelItem(2)->setSelected(true);
        box->setText("50");
        // cmdCreate is the default button and would normally take Enter pressed in a line edit,
        // which would bring up the save question; the box has to keep the key for itself. 50 ms
        // give 50 * 60 / 1000 = 3.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dialog.Rates(), (std::vector<std::uint32_t>{3, 1, 3}));
        QCOMPARE(list->topLevelItem(2)->text(1), QStringLiteral("50 ms"));
        QVERIFY(prompter.questions.isEmpty());
        // Not an interval: the message, and the frames keep theirs.
        box->setText("abc");
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("Invalid interval"));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        QCOMPARE(dialog.Rates(), (std::vector<std::uint32_t>{3, 1, 3}));
        // Selecting one frame shows its interval.
        list->clearSelection();
        list->topLevelItem(1)->setSelected(true);
        // One sixtieth of a second is 16.67 ms, shown rounded as 17, although the frame was added
        // at 10.
        QCOMPARE(box->text(), QStringLiteral("17"));
        // With no selection, leaving the box after an edit sets every frame.
        list->clearSelection();
        box->setText("1000");
        // setText() does not emit editingFinished(), so leaving the box is played by hand. 1000 ms
        // give 60.
        emit box->editingFinished();
        QCOMPARE(dialog.Rates(), (std::vector<std::uint32_t>{60, 60, 60}));
        // Unequal intervals give the rate chunk after the header.
        list->topLevelItem(1)->setSelected(true);
        box->setText("100");
        QTest::keyClick(box, Qt::Key_Return);
        prompter.pathAnswers << Path("rates.ani");
        dialog.CreateAnimatedCursor();
        const QByteArray file = ReadAll(Path("rates.ani"));
        QCOMPARE(Le32(file, 20 + 28), 60u);
        // Offset 56 is 12 for the RIFF header, 8 for the anih tag and length and 36 of header
        // data. The rates follow 8 bytes on, at 64: three values of 4 bytes.
        QCOMPARE(file.mid(56, 4), QByteArray("rate"));
        QCOMPARE(file.mid(64, 12), Le32s({60, 6, 60}));
    }

    void playAndStopStepThroughTheFramesAtTheirIntervals() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        AniPreview* player = dialog.Player();
        auto* play = dialog.findChild<QPushButton*>("cmdPlay");
        auto* stop = dialog.findChild<QPushButton*>("cmdStop");
        AddFrames(dialog, {"a.cur", "b.cur"});
        dialog.FrameList()->topLevelItem(1)->setSelected(true);
        // The second frame gets 250 ms, which is exactly 15 sixtieths; the first keeps 1, played
        // as 17 ms. The two lengths tell below which step the timer is set for.
        dialog.IntervalText()->setText("250");
        QVERIFY(dialog.ApplyInterval());
        // Stopped at first, on the first frame: red row 5, the hotspot 1,2 crossed.
        QVERIFY(!player->Playing());
        QVERIFY(!player->Timer()->isActive());
        const QPoint inner = player->contentsRect().topLeft();
        auto colourAt = [&](int x, int y) {
            return player->grab().toImage().pixelColor(inner + QPoint(x, y));
        };
        // The player draws at twice the size: canvas row 5 covers rows 10 and 11, and row 12
        // belongs to the transparent row 6. Point 3,5 falls on canvas pixel 1,2, the hotspot,
        // where the canvas itself has no colour.
        QCOMPARE(colourAt(20, 10), QColor(255, 0, 0));
        QCOMPARE(colourAt(20, 12), QColor(Qt::white));
        QCOMPARE(colourAt(3, 5), QColor(255, 0, 0));  // the cross
        QVERIFY(!stop->isEnabled());

        // One tick of the timer, as its event would give it.
        auto tick = [player] {
            QVERIFY(player->Timer()->isActive());
            // timeout() is a private signal, so it is invoked by name. The direct connection runs
            // the player's step before the call returns, and as no event loop runs between the
            // ticks, the real timer adds none.
            QMetaObject::invokeMethod(player->Timer(), "timeout", Qt::DirectConnection);
        };
        play->click();
        QVERIFY(player->Playing());
        QVERIFY(player->Timer()->isActive());
        QCOMPARE(player->Timer()->interval(), 17);
        QVERIFY(!play->isEnabled() && stop->isEnabled());
        tick();
        QCOMPARE(player->CurrentStep(), 1);
        QCOMPARE(player->Timer()->interval(), 250);
        QCOMPARE(colourAt(20, 10), QColor(0, 255, 0));
        tick();  // loops to the first
        QCOMPARE(player->CurrentStep(), 0);
        QCOMPARE(player->Timer()->interval(), 17);
        tick();
        // The third tick has left the player on the second step, so step 0 below shows that Stop
        // goes back to the start.
        stop->click();
        QVERIFY(!player->Playing());
        QVERIFY(!player->Timer()->isActive());
        QCOMPARE(player->CurrentStep(), 0);
        QVERIFY(play->isEnabled() && !stop->isEnabled());
    }

    void filesDroppedOrSelectedTogetherAreAddedInOrder() {
        AniDialog dialog(SystemPrompter(), nullptr, dir_.path());
        // A drop from a file manager: local files in the order dropped.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Path("b.cur")), QUrl("https://example.com/x.cur"),
                      QUrl::fromLocalFile(Path("a.cur"))});
        // Drag events go to the viewport of a scroll area, the widget under the pointer. The web
        // address between the two files is to be skipped without refusing the drop.
        QWidget* target = dialog.FrameList()->viewport();
        QDragEnterEvent enter({10, 10}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move({12, 12}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(12, 12), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(dialog.Frames(), (QStringList{Path("b.cur"), Path("a.cur")}));
        // Something else than files is not taken.
        QMimeData text;
        text.setText("a.cur");
        QDragEnterEvent textEnter({10, 10}, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &textEnter);
        QVERIFY(!textEnter.isAccepted());

        // Several files selected in the folder view, in the order it shows them.
        QTreeView* view = dialog.FileView();
        QFileSystemModel* model = dialog.FileModel();
        // The rows have to be loaded first, since the expected order is read off their places in
        // the view.
        QTRY_COMPARE(model->rowCount(model->index(dir_.path())), 5);
        QStringList picked = {Path("C.CUR"), Path("sub"), Path("a.cur")};
        view->selectionModel()->clear();
        for (const QString& path : picked)
            view->selectionModel()->select(model->index(path),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        picked.removeOne(Path("sub"));
        // The order comes from the rows' top edges, so the case does not rely on how the view
        // sorts. The folder was selected too and is expected to be left out.
        std::sort(picked.begin(), picked.end(), [&](const QString& x, const QString& y) {
            return view->visualRect(model->index(x)).top() <
                   view->visualRect(model->index(y)).top();
        });
        dialog.AddSelected();
        QCOMPARE(dialog.Frames(), QStringList({Path("b.cur"), Path("a.cur")}) + picked);
    }

    void anOutputThatCannotBeWrittenIsReported() {
        ScriptedPrompter prompter;
        // The parent folder does not exist, so writing fails whatever rights the tests run with.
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
