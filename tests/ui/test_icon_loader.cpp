// Opening a file into the editor from the window side: the caption, the
// document state, the recent list, and the associated-icon fallback for files
// that hold no picture we can decode.
#include <QIcon>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "core/canvas/editor.h"
#include "ui/file/icon_loader.h"
#include "ui/platform/prompter.h"

using namespace gc;

namespace {

QString Fixture(const char* name) { return QStringLiteral(GC_FIXTURES_DIR "/") + name; }

}  // namespace

class TestIconLoader : public QObject {
    Q_OBJECT

  private slots:
    void OpenSetsCaptionStateAndRecentList() {
        Editor editor;
        QWidget window;
        editor.document.Modified = true;
        const QString path = Fixture("std24.ico");
        QVERIFY(ui::LoadIconFile(editor, ui::SystemPrompter(), &window, path));
        QCOMPARE(window.windowTitle(), path + QStringLiteral(" - Glyphcrafter"));
        QVERIFY(!editor.document.Modified);
        QCOMPARE(QString::fromStdString(editor.document.CurrentFileName), path);
        QCOMPARE(QString::fromStdString(editor.RecentFiles[0]), path);
        QVERIFY(editor.document.canvas != MakeCanvas());
    }

    void EmptyOrMissingPathChangesNothing() {
        QTemporaryDir dir;
        for (const QString& path : {QString(), dir.filePath(QStringLiteral("gone.ico"))}) {
            Editor editor;
            QWidget window;
            window.setWindowTitle(QStringLiteral("Glyphcrafter"));
            editor.document.Modified = true;
            editor.document.canvas.SetPixel(3, 3, 0x123456);
            const Canvas before = editor.document.canvas;
            QVERIFY(!ui::LoadIconFile(editor, ui::SystemPrompter(), &window, path));
            QCOMPARE(window.windowTitle(), QStringLiteral("Glyphcrafter"));
            QVERIFY(editor.document.Modified);
            QVERIFY(editor.document.CurrentFileName.empty());
            QVERIFY(editor.RecentFiles[0].empty());
            QVERIFY(editor.document.canvas == before);
        }
    }

    void UndecodableFileShowsTheAssociatedIconOverBlack() {
        Editor editor;
        QWidget window;
        const QString path = Fixture("undecodable.ico");
        QVERIFY(ui::LoadIconFile(editor, ui::SystemPrompter(), &window, path));
        QCOMPARE(window.windowTitle(), path + QStringLiteral(" - Glyphcrafter"));
        int black = 0, other = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Colour c = editor.document.canvas.GetPixel(x, y);
                QVERIFY2(c != TransparentKey, "the fallback picture has no transparency");
                (c == 0 ? black : other)++;
            }
        QVERIFY(black > 0);  // what the icon leaves uncovered stays black
        if (QIcon::fromTheme(QStringLiteral("image-x-generic")).isNull())
            QSKIP("no icon theme installed; the fallback stays black");
        QVERIFY(other > 0);
    }
};

QTEST_MAIN(TestIconLoader)
#include "test_icon_loader.moc"
