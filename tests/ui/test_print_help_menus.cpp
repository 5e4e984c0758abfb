// The main window's File > Print and Help items, and its icon.
#include <QAction>
#include <QLabel>
#include <QtTest>

#include "doubles/scripted_prompter.h"
#include "doubles/test_window.h"
#include "test_file_helpers.h"
#include "ui/accessories/about_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/program_icon.h"

using namespace gc::ui;
using gc::ui::testing::NoQuestions;
using gc::ui::testing::TestWindow;

// Triggers the print and help actions of a real main window and checks the program icon in the
// window, in the application and in the about box. Outcomes are read from the prompter handed to
// the window, or from a hook that runs when a modal dialog opens. The environment is prepared once
// before the first test, because the print test depends on finding no printer. A prompter is
// declared ahead of its window so that it outlives it.
class TestPrintHelpMenus : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // No print server here, whatever the machine has.
        qputenv("CUPS_SERVER", QTemporaryDir().filePath("cups.sock").toUtf8());
    }

    void theWindowShowsTheProgramsIcon() {
        TestWindow window;
        const QIcon icon = window.windowIcon();
        for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QVERIFY2(icon.availableSizes().contains(QSize(side, side)),
                     qPrintable(QString::number(side)));
        }
        const QImage stored(QStringLiteral(
            GC_FIXTURES_DIR "/../../data/icons/hicolor/32x32/apps/glyphcrafter.png"));
        QVERIFY(!stored.isNull());
        // Both images are brought to one format first, because QImage treats images of different
        // formats as unequal.
        QCOMPARE(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
                 stored.convertToFormat(QImage::Format_ARGB32));
    }

    // The program shows its window before handing the icon to the window
    // system, which gets it once the first frame is painted, or after a
    // second when the window shows no frame.
    void theIconFollowsTheFirstFrame() {
        for (const bool onScreen : {true, false}) {
            TestWindow window;
            const qint64 icon = QApplication::windowIcon().cacheKey();
            // With this attribute show() puts nothing on the screen, so no first frame comes and
            // the one-second fallback has to deliver the icon.
            window.setAttribute(Qt::WA_DontShowOnScreen, !onScreen);
            QElapsedTimer shown;
            shown.start();
            ShowWithIconAfterFirstFrame(window, &QWidget::show);
            QVERIFY(QApplication::windowIcon().isNull());
            if (onScreen) QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::windowIcon().cacheKey(), icon, 3000);
            QCOMPARE(window.windowIcon().cacheKey(), icon);
            // On screen the icon must be back in under 900 ms, which the fallback could not
            // manage; off screen it must take at least that long. A limit below the full second
            // allows for a timer that fires slightly early.
            QVERIFY2(onScreen == (shown.elapsed() < 900),
                     qPrintable(QString::number(shown.elapsed())));
        }
    }

    void aboutShowsTheBoxWithTheWindowsIcon() {
        TestWindow window;
        QAction* about = window.MenuAction(commands::kAbout);
        QVERIFY(about->isEnabled());
        QImage shownIcon;
        testing::OnNextModal<AboutDialog>([&](AboutDialog* dialog) {
            // Copied while the dialog is open, as the label belongs to it.
            shownIcon = dialog->findChild<QLabel*>("picIcon")->pixmap().toImage();
            dialog->accept();
        });
        about->trigger();
        QCOMPARE(
            shownIcon.convertToFormat(QImage::Format_ARGB32),
            window.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void webItemNamesThePageWhenNothingOpensIt() {
        // The offscreen platform opens no addresses.
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        QAction* web = window.MenuAction(commands::kWebPage);
        QVERIFY(web->isEnabled());
        web->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QVERIFY(prompter.questions[0].text.contains("https://www.brackwen.example/glyphcrafter/"));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
    }

    void printWithNoPrinter() {
        ScriptedPrompter prompter;
        TestWindow window(prompter);
        QAction* print = window.MenuAction(commands::kPrint);
        QVERIFY(print->isEnabled());
        QCOMPARE(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        print->trigger();
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("No printer is available."));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        // The window must be usable again after the message.
        QVERIFY(window.isEnabled());
    }
};

QTEST_MAIN(TestPrintHelpMenus)
#include "test_print_help_menus.moc"
