// frmAbout: its labels, pictures and memory readout, the links through the
// Shell adapter, and once through the desktop's own opener.
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <tuple>

#include "doubles/recording_shell.h"
#include "doubles/scripted_prompter.h"
#include "ui/accessories/about_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/shell.h"

using namespace gc;
using namespace gc::ui;

namespace {

// The memory file is a fixed one, so the figures expected below, 24102 Mb and 66%, do not depend
// on the machine. GC_FIXTURES_DIR must expand to a string literal, since it is joined to the
// literal beside it at compile time.
const QString kMeminfo = QStringLiteral(GC_FIXTURES_DIR "/meminfo/24gb.txt");

// A label that is not found gives a text such as "<no lblTitle>", so the comparison fails with the
// missing name in its output instead of the case crashing on a null pointer.
QString TextOf(const QDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

}  // namespace

// The dialog cases build an AboutDialog on a RecordingShell, which notes the addresses in opened,
// and a ScriptedPrompter, which notes messages in questions, so no browser or message box comes
// up. The last three cases leave the dialog out and call OpenAddress with SystemShell(), steering
// it through the environment of the test process: PATH and BROWSER.
class TestAboutDialog : public QObject {
    Q_OBJECT
  private slots:
    void labelsPicturesAndPlaces() {
        QWidget owner;
        QPixmap iconPixmap(32, 32);
        iconPixmap.fill(Qt::red);
        owner.setWindowIcon(QIcon(iconPixmap));
        RecordingShell shell;
        ScriptedPrompter prompter;
        AboutDialog dialog(shell, prompter, &owner, kMeminfo);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About Glyphcrafter"));
        QCOMPARE(dialog.size(), QSize(312, 305));
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // rect().center() of a 312 by 305 dialog is (155, 152), as QRect halves 311 and 304. The
        // dialog's corner lies that far up and left of the centre of the area that panels leave
        // free.
        QCOMPARE(dialog.pos(), screenCentre - dialog.rect().center());
        // cmdOK has a null text although it carries one: it is a button, which TextOf would not
        // find, so its caption is checked further down.
        const struct {
            const char* name;
            QPoint at;
            const char* text;  // null: not a text
        } controls[] = {
            {"Picture1", {8, 8}, nullptr},
            {"lblTitle", {78, 16}, "Glyphcrafter"},
            {"lblVersion", {78, 52}, "Version 1.0.1"},
            {"picIcon", {264, 8}, nullptr},
            {"Label3", {40, 128}, "Visit our site at:"},
            {"lblURL", {48, 144}, "www.brackwen.example"},
            {"Label4", {40, 168}, "Or E-Mail us at:"},
            {"lblMail", {48, 184}, "glyphcrafter@brackwen.example"},
            {"Line1", {40, 216}, nullptr},
            {"Line2", {40, 217}, nullptr},
            {"Label1", {56, 232}, "Total memory:"},
            {"Label2", {56, 256}, "Available:"},
            {"cmdOK", {222, 272}, nullptr},
        };
        for (const auto& control : controls) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(control.name));
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->pos(), control.at);
            if (control.text != nullptr) {
                QCOMPARE(TextOf(dialog, control.name), QString::fromUtf8(control.text));
            }
        }
        // The figures at 128, or clear of their captions in a wider font.
        for (const auto& [caption, figure, text] : {std::tuple{"Label1", "lblTotMem", "24102 Mb"},
                                                    std::tuple{"Label2", "lblAvail", "66%"}}) {
            auto* captionLabel = dialog.findChild<QLabel*>(QLatin1String(caption));
            auto* figureLabel = dialog.findChild<QLabel*>(QLatin1String(figure));
            QCOMPARE(figureLabel->text(), QString::fromLatin1(text));
            QCOMPARE(figureLabel->y(), captionLabel->y());
            // right() is the last column inside the caption, so a figure beginning beyond it does
            // not overlap the caption by even one pixel.
            QVERIFY(figureLabel->x() >= 128 && figureLabel->x() > captionLabel->geometry().right());
        }
        QCOMPARE(dialog.findChild<QLabel*>("lblTitle")->size(), QSize(171, 32));
        QCOMPARE(dialog.findChild<QLabel*>("Picture1")->pixmap().size(), QSize(56, 63));
        QCOMPARE(dialog.findChild<QLabel*>("picIcon")->pixmap().toImage().pixelColor(5, 5),
                 QColor(Qt::red));
        auto* ok = dialog.findChild<QPushButton*>("cmdOK");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->size(), QSize(84, 23));
        QVERIFY(ok->isDefault());

        // The etched line: grey over white, 240 pixels long.
        dialog.show();
        // Qt centres a dialog over its parent on first showing unless it was moved before, so the
        // place is checked again once it is visible.
        QCOMPARE(dialog.pos(), screenCentre - dialog.rect().center());  // not over the owner
        // grab() renders the dialog itself, so no wait for the screen is needed. The coordinates
        // below are widget coordinates, which match image pixels at a device pixel ratio of 1.
        const QImage shot = dialog.grab().toImage();
        QCOMPARE(shot.pixelColor(40, 216), QColor(0x80, 0x80, 0x80));
        QCOMPARE(shot.pixelColor(280, 216), QColor(0x80, 0x80, 0x80));
        QCOMPARE(shot.pixelColor(40, 217), QColor(Qt::white));

        for (const char* link : {"lblURL", "lblMail"}) {
            auto* label = dialog.findChild<QLabel*>(QLatin1String(link));
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pointSizeF(), 8.25);
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void memoryThatCannotBeRead() {
        RecordingShell shell;
        ScriptedPrompter prompter;
        AboutDialog dialog(shell, prompter, nullptr, QStringLiteral("/nonexistent/meminfo"));
        QCOMPARE(TextOf(dialog, "lblTotMem"), QStringLiteral("?"));
        QCOMPARE(TextOf(dialog, "lblAvail"), QStringLiteral("?"));
    }

    void okEnterAndEscapeClose() {
        RecordingShell shell;
        ScriptedPrompter prompter;
        // Each key gets a fresh dialog, as the first one is closed by its key. Return presses the
        // default button, cmdOK, and Escape is QDialog's own way to reject.
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            AboutDialog dialog(shell, prompter, nullptr, kMeminfo);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::keyClick(&dialog, static_cast<Qt::Key>(key));
            QVERIFY(!dialog.isVisible());
        }
        AboutDialog dialog(shell, prompter, nullptr, kMeminfo);
        dialog.show();
        dialog.findChild<QPushButton*>("cmdOK")->click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(shell.opened.isEmpty());
    }

    void linksOpenAbsoluteAddresses() {
        RecordingShell shell;
        ScriptedPrompter prompter;
        AboutDialog dialog(shell, prompter, nullptr, kMeminfo);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QLabel*>("lblURL"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QLabel*>("lblMail"), Qt::LeftButton);
        QCOMPARE(shell.opened, QList<QUrl>({QUrl("https://www.brackwen.example/"),
                                            QUrl("mailto:glyphcrafter@brackwen.example")}));
        QVERIFY(prompter.questions.isEmpty());
        // A right click opens nothing.
        QTest::mouseClick(dialog.findChild<QLabel*>("lblURL"), Qt::RightButton);
        QCOMPARE(shell.opened.size(), 2);
    }

    // The row "at once" stands for a shell that refuses during the call, "reported later" for one
    // that accepts and announces the failure afterwards. Both must end in one message.
    void anAddressNothingCanOpenIsShown_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("later");
        QTest::addColumn<QString>("address");
        QTest::newRow("at once") << "lblMail" << false << "mailto:glyphcrafter@brackwen.example";
        QTest::newRow("reported later") << "lblURL" << true << "https://www.brackwen.example/";
    }
    void anAddressNothingCanOpenIsShown() {
        QFETCH(QString, link);
        QFETCH(bool, later);
        QFETCH(QString, address);
        RecordingShell shell;
        shell.succeeds = later;
        shell.failsLater = later;
        ScriptedPrompter prompter;
        AboutDialog dialog(shell, prompter, nullptr, kMeminfo);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QLabel*>(link), Qt::LeftButton);
        // Right after the click the message is there when the shell refused at once and still
        // missing when the failure is to come; the next line runs the event loop until it arrives.
        QCOMPARE(prompter.questions.size(), later ? 0 : 1);
        QTRY_COMPARE(prompter.questions.size(), 1);
        QVERIFY(prompter.questions[0].text.contains(address));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        QVERIFY(dialog.isVisible());
    }

    // The cases below go through the desktop's own opener, with a stand-in
    // xdg-open first on PATH.
    void theDesktopOpenerReceivesTheAddress() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform opens no addresses; this case runs again under Xvfb");
        }
        QTemporaryDir bin;
        const QString record = bin.filePath(QStringLiteral("opened.txt"));
        // arg() fills in %1 with the record's path and leaves $1 to the shell, where it is the
        // address handed to xdg-open. The quotes keep a path or address with spaces in one piece.
        QVERIFY(InstallOpener(bin, QStringLiteral("printf '%s\\n' \"$1\" >> '%1'").arg(record)));

        ScriptedPrompter prompter;
        OpenAddress(kProductPage, SystemShell(), prompter, nullptr);
        QFile opened(record);
        // The opener runs as a process of its own, so its output is waited for. The size counts
        // too, because the shell's >> creates the file before printf has written to it.
        QTRY_VERIFY_WITH_TIMEOUT(opened.exists() && opened.size() > 0, 10000);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(opened.readAll()).trimmed(),
                 QStringLiteral("https://www.brackwen.example/glyphcrafter/"));
        // A failure would be reported through the event loop, so it gets 200 ms to arrive before
        // the absence of a message is checked.
        QTest::qWait(200);
        QVERIFY(prompter.questions.isEmpty());
    }

    void theDesktopOpenerFindingNoProgramIsReported() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform opens no addresses; this case runs again under Xvfb");
        }
        // xdg-open's status when no program takes the address.
        QTemporaryDir bin;
        QVERIFY(InstallOpener(bin, QStringLiteral("exit 3")));
        ScriptedPrompter prompter;
        OpenAddress(kMakerMail, SystemShell(), prompter, nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(prompter.questions.size(), 1, 10000);
        QVERIFY(prompter.questions[0].text.contains("mailto:glyphcrafter@brackwen.example"));
    }

    void withoutXdgOpenQtStartsTheNamedBrowser() {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            QSKIP("the offscreen platform opens no addresses; this case runs again under Xvfb");
        }
        // No xdg-open on PATH: the address goes to Qt's own opener, which
        // starts the program BROWSER names.
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString record = bin.filePath(QStringLiteral("browsed.txt"));
        QFile browser(bin.filePath(QStringLiteral("browser")));
        QVERIFY(browser.open(QIODevice::WriteOnly));
        browser.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(record).toUtf8());
        browser.close();
        browser.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // PATH becomes the temporary folder alone, which holds no xdg-open. The browser script
        // still starts, as BROWSER gives its full path and its first line names /bin/sh
        // absolutely.
        qputenv("PATH", bin.path().toUtf8());
        qputenv("BROWSER", browser.fileName().toUtf8());

        ScriptedPrompter prompter;
        OpenAddress(kMakerSite, SystemShell(), prompter, nullptr);
        // PATH is put back and BROWSER removed before the wait, so OpenAddress has to have used
        // them by the time it returns.
        qputenv("PATH", path);
        qunsetenv("BROWSER");
        QFile opened(record);
        QTRY_VERIFY_WITH_TIMEOUT(opened.exists() && opened.size() > 0, 10000);
        QVERIFY(opened.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(opened.readAll()).trimmed(),
                 QStringLiteral("https://www.brackwen.example/"));
        QVERIFY(prompter.questions.isEmpty());
    }

  private:
    // Puts an xdg-open running body first on PATH.
    static bool InstallOpener(const QTemporaryDir& bin, const QString& body) {
        if (!bin.isValid()) return false;
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        if (!script.open(QIODevice::WriteOnly)) return false;
        script.write(QStringLiteral("#!/bin/sh\n%1\n").arg(body).toUtf8());
        // The script must be closed before it is run: that flushes it, and Linux refuses to
        // execute a file that is open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH is remembered on the first call alone, so a second call gives bin2:original and not
        // bin2:bin1:original with a folder that is gone by then.
        if (!originalPath) originalPath = qEnvironmentVariable("PATH");
        qputenv("PATH", (bin.path() + QLatin1Char(':') + *originalPath).toUtf8());
        // Unset so that a browser named in the tester's environment does not take the address.
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        return true;
    }
    static inline std::optional<QString> originalPath;
};

QTEST_MAIN(TestAboutDialog)
#include "test_about_dialog.moc"
