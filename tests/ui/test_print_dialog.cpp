// frmPrint: its controls and load defaults, the sheet preview in both
// orientations, what is printed where, and the printers that cannot print.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "doubles/scripted_prompter.h"
#include "test_file_helpers.h"
#include "ui/accessories/print_dialog.h"
#include "ui/platform/printer.h"

// Drives the print dialog through its own widgets and checks what reaches the printer. Most tests
// hand the dialog a Printer that paints into an image and plays back scripted job states, so the
// printed pixels, the number of jobs and the polling can be read afterwards; two others use
// QtPrinter writing a PDF file. Messages go to a ScriptedPrompter, whose recorded questions are
// compared with the expected text and icon. Every test builds its own printer, prompter and
// dialog, so no state passes between them. JobStatus is declared as a metatype so that it can be a
// column of a test table.
Q_DECLARE_METATYPE(gc::ui::JobStatus)

using namespace gc;
using namespace gc::ui;

namespace {

// A printer whose page is a picture in memory.
class ImagePrinter : public Printer {
  public:
    // Shown in the dialog's lblPrinter and quoted in the stopped-printer message. An empty name
    // makes RunPrintCommand report that no printer is available.
    QString name = QStringLiteral("Office laser");
    bool standIn = false;
    // Page size in printer pixels as it is in portrait, whatever the current orientation.
    // PageSize() swaps it for landscape, so 1000 by 1400 becomes 1400 by 1000; a test that needs
    // another page sets this field and leaves the swap to PageSize().
    QSize portraitPage{1000, 1400};
    // Starts as landscape, the opposite of what the dialog sets on load, so a dialog that left the
    // printer alone would fail the check for portrait.
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    // Null until Print() runs, and replaced by a fresh image on each job.
    QImage page;
    int jobs = 0;
    // What handing the job over gives, then what each Follow gives in turn
    // (the last one for good).
    JobStatus handOver;
    // States for Follow() to hand out, in order. The last is kept and not consumed, so a list of
    // one describes a job that never changes however often it is polled.
    QList<JobStatus> fates;
    // Counts the calls to Follow(), which shows that the dialog kept polling and did not merely
    // wait.
    int follows = 0;

    QString Name() const override { return name; }
    bool StandsInForDefault() const override { return standIn; }
    void SetOrientation(QPageLayout::Orientation o) override { orientation = o; }
    QPageLayout::Orientation Orientation() const override { return orientation; }
    void SetDocumentName(const QString&) override {}
    QSize PageSize() const override {
        return orientation == QPageLayout::Portrait ? portraitPage : portraitPage.transposed();
    }
    // Paints at once, on a white page sized for the orientation in force at this moment, so the
    // dialog must set the orientation before it prints. White matters because the tests count
    // every other colour as ink. The returned handOver decides whether the dialog goes on to call
    // Follow().
    JobStatus Print(const std::function<void(QPainter&)>& draw) override {
        page = QImage(PageSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        draw(painter);
        ++jobs;
        return handOver;
    }
    JobStatus Follow() override {
        ++follows;
        // With no script the answer is a default JobStatus; takeFirst() on an empty list would be
        // an error.
        if (fates.isEmpty()) return {};
        return fates.size() == 1 ? fates.first() : fates.takeFirst();
    }
};

// Three marked cells on a transparent canvas. The one at (1, 0) is a shade off white, to tell a
// printed light colour from blank paper; (31, 31) marks the far corner; (5, 9) has unequal
// coordinates, so swapped axes would show.
Canvas Picture() {
    Canvas canvas = MakeCanvas();  // all transparent
    canvas.SetPixel(1, 0, raster::Rgb(254, 254, 254));
    canvas.SetPixel(31, 31, raster::Rgb(255, 0, 0));
    canvas.SetPixel(5, 9, raster::Rgb(12, 34, 56));
    return canvas;
}

}  // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
  private slots:
    void controlsAndLoadDefaults() {
        const Canvas canvas = MakeCanvas();
        ImagePrinter printer;  // left in landscape by an earlier dialog
        ScriptedPrompter prompter;
        QWidget owner;  // off the screen's centre
        owner.setGeometry(0, 0, 300, 200);
        PrintDialog dialog(canvas, printer, prompter, &owner);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmPrint"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Print Icon"));
        QCOMPARE(dialog.size(), QSize(279, 192));
        dialog.show();
        // Centred on the screen and not on the owner, which sits in the top left corner. For a 279
        // by 192 dialog rect().center() is (139, 95), so that much is taken from the screen's
        // centre.
        QCOMPARE(dialog.pos(), QGuiApplication::primaryScreen()->availableGeometry().center() -
                                   dialog.rect().center());
        // A widget's object name and its expected geometry. The geometry is relative to the
        // widget's parent, so rectangles in different rows need not share an origin.
        struct Place {
            const char* name;
            QRect geometry;
        };
        const Place places[] = {
            {"fraPreview", {8, 0, 145, 185}},       {"Picture1", {8, 16, 129, 129}},
            {"picPaper", {18, 2, 89, 121}},         {"cboStretch", {24, 152, 97, 22}},
            {"fraOrientation", {160, 0, 113, 137}}, {"optStyle_0", {8, 16, 97, 57}},
            {"optStyle_1", {8, 72, 97, 57}},        {"cmdPrint", {184, 160, 89, 25}},
        };
        for (const Place& place : places) {
            auto* widget = dialog.findChild<QWidget*>(QLatin1String(place.name));
            QVERIFY2(widget, place.name);
            QCOMPARE(widget->geometry(), place.geometry);
        }
        QStringList stretches;
        for (int i = 0; i < dialog.StretchList()->count(); ++i) {
            stretches << dialog.StretchList()->itemText(i);
        }
        QCOMPARE(stretches,
                 QStringList({"100%", "200%", "300%", "400%", "500%", "600%", "700%", "800%",
                              "900%", "1000%", "1500%", "2000%", "3000%", "4000%", "5000%"}));
        QCOMPARE(dialog.StretchList()->currentText(), QStringLiteral("5000%"));
        // The side of the printed square in printer pixels: 32 cells at 5000% give 32 * 50 = 1600.
        QCOMPARE(dialog.PrintSide(), 1600);
        QCOMPARE(dialog.StyleButton(0)->text(), QStringLiteral("Portrait"));
        QCOMPARE(dialog.StyleButton(1)->text(), QStringLiteral("Landscape"));
        QVERIFY(dialog.StyleButton(0)->isChecked());
        QVERIFY(!dialog.StyleButton(1)->isChecked());
        QCOMPARE(printer.orientation, QPageLayout::Portrait);
        QCOMPARE(dialog.PrintButton()->text(), QStringLiteral("Print"));
        QCOMPARE(dialog.findChild<QLabel*>("lblPrinter")->text(), QStringLiteral("Office laser"));
    }

    void landscapeTurnsTheSheetAndThePrinter() {
        const Canvas canvas = MakeCanvas();
        ImagePrinter printer;
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, printer, prompter, nullptr);
        dialog.StyleButton(1)->click();
        // Turning the sheet exchanges both pairs of numbers: (18, 2) with 89 by 121 becomes (2,
        // 18) with 121 by 89. Going back to portrait below must restore the first set exactly.
        QCOMPARE(dialog.Paper()->geometry(), QRect(2, 18, 121, 89));
        QCOMPARE(printer.orientation, QPageLayout::Landscape);
        QVERIFY(dialog.StyleButton(1)->isChecked() && !dialog.StyleButton(0)->isChecked());
        dialog.StyleButton(0)->click();
        QCOMPARE(dialog.Paper()->geometry(), QRect(18, 2, 89, 121));
        QCOMPARE(printer.orientation, QPageLayout::Portrait);
    }

    void previewShowsTheCanvasWhereItWillBePrinted() {
        const Canvas canvas = Picture();
        ImagePrinter printer;
        // Twenty times the 89 by 121 sheet in both directions, so one sheet pixel stands for 20
        // printer pixels and the expected positions can be worked out by hand.
        printer.portraitPage = {89 * 20, 121 * 20};
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, printer, prompter, nullptr);
        dialog.show();
        // 5000%: 1600 of 1780 by 2420 printer pixels, 80 by 80 at 4.5 and 20.5
        // on the sheet, rounded to the even neighbour.
        const QImage sheet = dialog.Paper()->grab().toImage();
        QCOMPARE(sheet.size(), QSize(89, 121));
        QCOMPARE(QColor(sheet.pixel(4, 20)), QColor(255, 192, 128));  // the key, as it is
        // The square covers 80 pixels from (4, 20), so its last pixel is (83, 99), where the red
        // corner cell lies. The three white pixels checked next are just outside its left, right
        // and bottom edges.
        QCOMPARE(QColor(sheet.pixel(83, 99)), QColor(255, 0, 0));
        QCOMPARE(QColor(sheet.pixel(3, 20)), QColor(Qt::white));
        QCOMPARE(QColor(sheet.pixel(84, 99)), QColor(Qt::white));
        QCOMPARE(QColor(sheet.pixel(83, 100)), QColor(Qt::white));
        // 100%: 32 printer pixels are 1.6 screen pixels, so a 2 by 2 square.
        dialog.StretchList()->setCurrentText(QStringLiteral("100%"));
        const QImage small = dialog.Paper()->grab().toImage();
        // Bounding box of everything that is not white. It starts as a null rectangle, which
        // QRect's union ignores, so the first pixel found sets it.
        QRect shown;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                if (small.pixel(x, y) != qRgb(255, 255, 255)) shown |= QRect(x, y, 1, 1);
            }
        }
        // The square starts at (1780 - 32) / 2 = 874 and (2420 - 32) / 2 = 1194 printer pixels,
        // which is 43.7 and 59.7 on the sheet and rounds to 44 and 60.
        QCOMPARE(shown, QRect(44, 60, 2, 2));
    }

    void printsCellsCentredWithTheKeyWhite_data() {
        QTest::addColumn<QString>("stretch");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QRect>("square");
        // Centred on 1000 by 1400: (1000 - 32) / 2 = 484 and (1400 - 32) / 2 = 684.
        QTest::newRow("100%") << "100%" << false << QRect(484, 684, 32, 32);
        // The page is now 1400 by 1000 and the side 32 * 15 = 480, so the corner is at (1400 -
        // 480) / 2 = 460 and (1000 - 480) / 2 = 260.
        QTest::newRow("1500% landscape") << "1500%" << true << QRect(460, 260, 480, 480);
    }
    void printsCellsCentredWithTheKeyWhite() {
        QFETCH(QString, stretch);
        QFETCH(bool, landscape);
        QFETCH(QRect, square);
        const Canvas canvas = Picture();
        ImagePrinter printer;
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, printer, prompter, nullptr);
        dialog.StretchList()->setCurrentText(stretch);
        if (landscape) dialog.StyleButton(1)->click();
        dialog.PrintButton()->click();
        QCOMPARE(printer.jobs, 1);
        // The default handOver ends the job within the click, so the result can be read without
        // waiting.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(prompter.questions.isEmpty());

        QRect inked;
        for (int y = 0; y < printer.page.height(); ++y) {
            for (int x = 0; x < printer.page.width(); ++x) {
                if (printer.page.pixel(x, y) != qRgb(255, 255, 255)) inked |= QRect(x, y, 1, 1);
            }
        }
        // The near-white cell in the top row marks the square's top edge.
        const int cell = square.width() / 32;
        QCOMPARE(inked.top(), square.top());
        // Cell (0, 0) is transparent and prints white, so the leftmost ink is the near-white cell
        // one column in. At 1500% a cell is 480 / 32 = 15 pixels, which puts it at 460 + 15 = 475,
        // and the bottom right corner at (939, 739).
        QCOMPARE(inked.left(), square.left() + cell);
        QCOMPARE(inked.bottomRight(), square.bottomRight());
        // Reads the middle of a cell, away from its edges. At 1500% landscape, cell (5, 9) is read
        // at 460 + 75 + 7 = 542 and 260 + 135 + 7 = 402; at 100% a cell is one pixel and the half
        // is 0.
        const auto at = [&](int x, int y) {
            return QColor(printer.page.pixel(square.left() + x * cell + cell / 2,
                                             square.top() + y * cell + cell / 2));
        };
        QCOMPARE(at(0, 0), QColor(Qt::white));
        QCOMPARE(at(1, 0), QColor(254, 254, 254));
        QCOMPARE(at(5, 9), QColor(12, 34, 56));
        QCOMPARE(at(31, 31), QColor(255, 0, 0));
    }

    void aPrinterThatCannotStartTheJob() {
        QTemporaryDir dir;
        const Canvas canvas = MakeCanvas();
        // The folders in this path do not exist in the new temporary directory, so the output file
        // cannot be created.
        auto printer = QtPrinter::PdfFile(dir.filePath(QStringLiteral("missing/folder/out.pdf")));
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, *printer, prompter, nullptr);
        dialog.PrintButton()->click();
        QCOMPARE(prompter.questions.size(), 1);
        // Compared by its beginning, because the text goes on with a path that differs on each
        // run.
        QVERIFY(prompter.questions[0].text.startsWith(
            QStringLiteral("The picture could not be printed.\n\nThe file ")));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    // A job refused at hand-over, or aborted or cancelled later, is reported
    // with the printer's reason and the dialog stays; one waiting on a stopped
    // printer is not a failure; one still under way after the watch is left
    // to the printer. While it is followed, the dialog cannot print again.
    void whatBecomesOfTheJob_data() {
        using State = JobStatus::State;
        QTest::addColumn<JobStatus>("handOver");
        QTest::addColumn<QList<JobStatus>>("fates");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        const QString failed = QStringLiteral("The picture could not be printed.\n\n");
        QTest::newRow("refused") << JobStatus{State::Failed, "Not accepting jobs."}
                                 << QList<JobStatus>{} << failed + "Not accepting jobs." << false;
        // Two polls are needed: the first still finds the job under way, the second finds it
        // failed, and the reason comes from that second status and not from the hand-over.
        QTest::newRow("aborted") << JobStatus{State::Underway, {}}
                                 << QList<JobStatus>{{State::Underway, {}},
                                                     {State::Failed, "Filter failed"}}
                                 << failed + "Filter failed" << false;
        QTest::newRow("stopped printer")
            << JobStatus{State::Underway, {}} << QList<JobStatus>{{State::Waiting, {}}}
            << QStringLiteral("The picture is waiting on Office laser, which is stopped.") << true;
        QTest::newRow("printed") << JobStatus{State::Underway, {}}
                                 << QList<JobStatus>{{State::Underway, {}}, {State::Printed, {}}}
                                 << QString() << true;
        // The single state is repeated for good, so nothing but the end of the watch can close the
        // dialog.
        QTest::newRow("still printing after the watch")
            << JobStatus{State::Underway, {}} << QList<JobStatus>{{State::Underway, {}}}
            << QString() << true;
    }
    void whatBecomesOfTheJob() {
        QFETCH(JobStatus, handOver);
        QFETCH(QList<JobStatus>, fates);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        const Canvas canvas = Picture();
        ImagePrinter printer;
        printer.handOver = handOver;
        printer.fates = fates;
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, printer, prompter, nullptr);
        dialog.show();
        QElapsedTimer clock;
        clock.start();
        dialog.PrintButton()->click();
        // A refused job is already settled when click() returns, so the disabled controls can be
        // seen only for a job that is being followed.
        if (handOver.state == JobStatus::State::Underway) {
            QVERIFY(!dialog.PrintButton()->isEnabled());
            QVERIFY(!dialog.StretchList()->isEnabled());
        }
        // Ends on a message or on the dialog closing, whichever a row leads to. The limit must
        // stay above kWatchMilliseconds, or the row that outlasts the watch would time out here.
        QTRY_VERIFY_WITH_TIMEOUT(!prompter.questions.isEmpty() || dialog.isHidden(), 8000);
        QCOMPARE(printer.jobs, 1);
        if (message.isEmpty()) {
            QVERIFY(prompter.questions.isEmpty());
        } else {
            QCOMPARE(prompter.questions.size(), 1);
            QCOMPARE(prompter.questions[0].text, message);
            QCOMPARE(prompter.questions[0].icon,
                     accepted ? MessageIcon::Information : MessageIcon::Error);
        }
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        QCOMPARE(dialog.isVisible(), !accepted);
        if (!accepted) QVERIFY(dialog.PrintButton()->isEnabled());  // the user may try again
        if (QByteArray(QTest::currentDataTag()) == "still printing after the watch") {
            QVERIFY(clock.elapsed() >= PrintDialog::kWatchMilliseconds);
            // The one scripted state is never used up, so the count grows with every poll.
            QVERIFY(printer.follows > 2);
        }
    }

    void aPdfPrinterWritesOnePage() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const Canvas canvas = Picture();
        auto printer = QtPrinter::PdfFile(path);
        ScriptedPrompter prompter;
        PrintDialog dialog(canvas, *printer, prompter, nullptr);
        dialog.PrintButton()->click();
        QVERIFY(prompter.questions.isEmpty());
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The character after the word is part of the pattern, so that the page tree's "/Type
        // /Pages" is not counted as a page.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    }

    void noPrinterAtAll() {
        const Canvas canvas = MakeCanvas();
        ImagePrinter printer;
        printer.name.clear();
        ScriptedPrompter prompter;
        bool dialogShown = false;
        // Armed before the command runs, since a modal dialog would block inside it. Rejecting the
        // dialog keeps a failing run from hanging.
        testing::OnNextModal<PrintDialog>([&](PrintDialog* d) {
            dialogShown = true;
            d->reject();
        });
        RunPrintCommand(canvas, printer, prompter, nullptr);
        QCOMPARE(prompter.questions.size(), 1);
        QCOMPARE(prompter.questions[0].text, QStringLiteral("No printer is available."));
        QCOMPARE(prompter.questions[0].icon, MessageIcon::Error);
        QCOMPARE(printer.jobs, 0);
        // Runs the event loop for a moment, so that a dialog opened late would still be noticed
        // before the check.
        QTest::qWait(50);
        QVERIFY(!dialogShown);
    }
};

QTEST_MAIN(TestPrintDialog)
#include "test_print_dialog.moc"
