// Prints through the print dialog on the default printer of a private CUPS
// server (a cups-pdf queue) and reads the PDF file back: the square's size and
// place on the page, and every cell's colour, with the key white.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>
#include <cstdio>
#include <optional>

#include "core/print/print_geometry.h"
#include "doubles/scripted_prompter.h"
#include "ui/accessories/print_dialog.h"
#include "ui/platform/printer.h"

using namespace gc;
using namespace gc::ui;

namespace {

// A picture with ordinary colours, near-white and near-black, and the key.
Canvas TestPicture() {
    Canvas canvas = MakeCanvas();
    for (int y = 0; y < kCanvasSide; ++y) {
        for (int x = 0; x < kCanvasSide; ++x) {
            // Leaves out every third cell along a row, such as (0,0), (3,0) and (2,1). These keep
            // what MakeCanvas gave them.
            if ((x + y) % 3 == 0) continue;  // transparent
            canvas.SetPixel(x, y, raster::Rgb(x * 8, y * 8, (x * y) % 256));
        }
    }
    // These three overwrite cells drawn above, as their sums 1, 2 and 62 are not multiples of 3.
    // Near-white must not turn into paper white, nor near-black into black, and pure red must come
    // back unmixed.
    canvas.SetPixel(1, 0, raster::Rgb(254, 254, 254));
    canvas.SetPixel(2, 0, raster::Rgb(1, 1, 1));
    canvas.SetPixel(31, 31, raster::Rgb(255, 0, 0));
    return canvas;
}

// The file cups-pdf wrote for the job titled title, once it is complete.
QString WaitForPdf(const QString& folder, const QString& title) {
    QElapsedTimer timer;
    timer.start();
    qint64 lastSize = -1;
    // Looks every half second for up to 90 seconds. A file counts as complete when two looks in a
    // row find the same size above zero, so a file still growing or still empty is not read. On
    // timeout the result is an empty string, which the callers test for.
    while (timer.elapsed() < 90000) {
        const QFileInfoList found =
            QDir(folder).entryInfoList({title + QStringLiteral("*.pdf")}, QDir::Files);
        if (!found.isEmpty()) {
            const qint64 size = found.first().size();
            if (size > 0 && size == lastSize) return found.first().absoluteFilePath();
            lastSize = size;
        }
        QThread::msleep(500);
    }
    return {};
}

// Gives the standard output, or nullopt when the program does not start, does not finish within
// two minutes or exits with a status other than 0. A command that prints nothing still succeeds
// with an empty string, so callers must ask has_value() and not look at the text.
std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// With GC_PRINT_QUEUE set to "test", Queue("raw") is "test-raw".
QString Queue(const char* suffix) {
    return qEnvironmentVariable("GC_PRINT_QUEUE") + QLatin1Char('-') + QLatin1String(suffix);
}

// The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs, while
// before -p it would ask for encryption.
bool AddQueue(const QString& name, const QString& ppd) {
    return Run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), ppd})
        .has_value();
}

// Changes the default on the server itself, so it must run before QtPrinter::SystemDefault() for
// the test to get this queue.
bool MakeDefault(const QString& name) {
    return Run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}).has_value();
}

// The queue's driver with its lines edited: each line starting with a key of
// replaced becomes its value (empty to drop it); added lines go at the end.
QString EditedPpd(const QString& folder, const QString& name,
                  const QList<QPair<QByteArray, QByteArray>>& replaced, const QByteArray& added) {
    QFile in(qEnvironmentVariable("GC_PRINT_PPD"));
    if (!in.open(QIODevice::ReadOnly)) return {};
    QByteArray text;
    for (QByteArray line : in.readAll().split('\n')) {
        // Keys match as prefixes, and later pairs see the line as earlier ones left it. A dropped
        // line remains as an empty one.
        for (const auto& [key, value] : replaced) {
            if (line.startsWith(key)) line = value;
        }
        // Each piece gets its newline back, the last one too, so the added text starts on a line
        // of its own.
        text += line + '\n';
    }
    const QString path = folder + QLatin1Char('/') + name;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text + added) < 0) return {};
    return path;
}

// Created on first use and kept until the program ends, when the folder and the drivers in it are
// deleted. The edited driver file therefore outlives initTestCase.
QTemporaryDir& Drivers() {
    static QTemporaryDir dir;
    return dir;
}

}  // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once before the tests and cleanup after each test or data row, in the
    // order the slots are declared. The queues made here are shared by the tests that follow.
    void initTestCase();
    void cleanup();
    void printsTheSquareCentredInExactColours_data();
    void printsTheSquareCentredInExactColours();
    void aQueueWithoutADriverKeepsColour();
    void refusedFailedAndWaitingJobsAreReported_data();
    void refusedFailedAndWaitingJobsAreReported();
    // Last: it takes the default queue away.
    void withoutADefaultTheFirstPrinterStandsIn();
};

// More queues beside the default one: a driver that offers no colour, one
// whose filter fails, one that refuses jobs and one that is stopped.
void PrintCupsTest::initTestCase() {
    QVERIFY(Drivers().isValid());
    // QTemporaryDir makes its folder private to the owner. The added bits let processes of other
    // users enter it and read the driver.
    QFile::setPermissions(Drivers().path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadOther | QFile::ExeOther);
    // A raw queue: no driver at all.
    QVERIFY(
        Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), Queue("raw"), QStringLiteral("-E"),
                                        QStringLiteral("-v"), QStringLiteral("cups-pdf:/")})
            .has_value());
    // The key also matches lines that begin with *cupsFilter2, so the driver's own filters all go
    // and the added line is the only one left. It runs /bin/false, which exits with a failure.
    const QString failing =
        EditedPpd(Drivers().path(), QStringLiteral("failing.ppd"), {{"*cupsFilter", ""}},
                  "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 /bin/false\"\n");
    QVERIFY(!failing.isEmpty() && AddQueue(Queue("failing"), failing));
    const QString ppd = qEnvironmentVariable("GC_PRINT_PPD");
    QVERIFY(AddQueue(Queue("refusing"), ppd));
    // A rejecting queue turns the job away when it is submitted; the disabled one below takes the
    // job and holds it.
    QVERIFY(Run(QStringLiteral("cupsreject"), {Queue("refusing")}).has_value());
    QVERIFY(AddQueue(Queue("stopped"), ppd));
    QVERIFY(Run(QStringLiteral("cupsdisable"), {Queue("stopped")}).has_value());
}

// Undoes a test's change of default, also when the test failed half-way. The result is not
// checked: after the last test this queue no longer exists.
void PrintCupsTest::cleanup() { MakeDefault(qEnvironmentVariable("GC_PRINT_QUEUE")); }

void PrintCupsTest::printsTheSquareCentredInExactColours_data() {
    QTest::addColumn<QString>("magnification");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QString>("queue");
    const QString queue = qEnvironmentVariable("GC_PRINT_QUEUE");
    QTest::newRow("100%") << QStringLiteral("100%") << false << queue;
    QTest::newRow("5000%") << QStringLiteral("5000%") << false << queue;
    QTest::newRow("5000% landscape") << QStringLiteral("5000%") << true << queue;
}

void PrintCupsTest::printsTheSquareCentredInExactColours() {
    QFETCH(QString, magnification);
    QFETCH(bool, landscape);
    QFETCH(QString, queue);

    QVERIFY(MakeDefault(queue));
    std::unique_ptr<QtPrinter> printer = QtPrinter::SystemDefault();
    QCOMPARE(printer->Name(), queue);
    QVERIFY(!printer->StandsInForDefault());
    // The process id keeps runs apart, and the row's name is made fit for a file name: "5000%
    // landscape" becomes "5000p-landscape". WaitForPdf finds the file by this title.
    const QString title = QStringLiteral("glyphcrafter-print-test-%1-%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QString::fromLatin1(QTest::currentDataTag())
                                       .replace(QLatin1Char('%'), QLatin1Char('p'))
                                       .replace(QLatin1Char(' '), QLatin1Char('-')));
    printer->SetDocumentName(title);

    const Canvas canvas = TestPicture();
    ScriptedPrompter prompter;
    PrintDialog dialog(canvas, *printer, prompter, nullptr);
    dialog.StretchList()->setCurrentText(magnification);
    if (landscape) dialog.StyleButton(1)->click();
    // Read after the magnification and the orientation are chosen, as are the page rectangles
    // below, so that they describe the job about to be printed.
    const int side = dialog.PrintSide();
    QPrinter& qprinter = printer->printer();
    const int dpi = qprinter.resolution();
    const QRect paper = qprinter.pageLayout().fullRectPixels(dpi);
    const QRect printable = qprinter.pageLayout().paintRectPixels(dpi);
    dialog.PrintButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(dialog.result(), int(QDialog::Accepted), 10000);
    // value(0) gives an empty question when the list is empty, where an index would be out of
    // range; the text can thus be formed in either case.
    QVERIFY2(prompter.questions.isEmpty(), qPrintable(prompter.questions.value(0).text));

    const QString pdf = WaitForPdf(qEnvironmentVariable("GC_PRINT_OUTPUT"), title);
    QVERIFY2(!pdf.isEmpty(), "cups-pdf wrote no PDF file");
    // Deletes the PDF however the test ends, since a failed QVERIFY returns at once. The pattern
    // for "5000p" would also match a "5000p-landscape" file, so no row may leave its PDF behind.
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{pdf};

    // The page is the paper of the queue; a landscape job lies on it turned.
    const QString info = Run(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    // Qt swaps width and height for landscape, but the PDF page stays upright, so the smaller side
    // is looked for first in both orientations.
    const QSizeF points = qprinter.pageLayout().fullRectPoints().size();
    const QString portraitPage = QStringLiteral("Page size:       %1 x %2 pts")
                                     .arg(std::min(points.width(), points.height()))
                                     .arg(std::max(points.width(), points.height()));
    QVERIFY2(info.contains(portraitPage), qPrintable(info));

    // Where the square should be on the page, in the printer's own pixels.
    const print::PrintBox box = print::PrintPlacement(printable.width(), printable.height(), side);
    // PrintPlacement works within the printable area; adding that area's corner gives a place on
    // the whole sheet.
    QRect expected(printable.left() + box.x, printable.top() + box.y, side, side);
    // A point (x, y) of the landscape page lies at (y, width - 1 - x) on the upright one. With a
    // paper width of 3000, a square of side 1000 at left 500 has right() 1499, so its new top is
    // 3000 - 1499 - 1 = 1500.
    if (landscape) {
        // Turned a quarter onto the portrait page.
        expected = QRect(expected.top(), paper.width() - expected.right() - 1, side, side);
    }
    // A rim of 24 pixels is kept around the square, so that ink just outside it would be seen and
    // fail the comparison.
    const int margin = 24;
    const QRect crop = expected.adjusted(-margin, -margin, margin, margin);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString png = scratch.filePath(QStringLiteral("page"));
    // Rendered at the printer's resolution, so one image pixel is one printer pixel. Smoothing is
    // off, as it would blend colours at the cell edges. With -singlefile the name gets ".png" and
    // no page number.
    QVERIFY(Run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                 QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                 QStringLiteral("-x"), QString::number(crop.x()), QStringLiteral("-y"),
                 QString::number(crop.y()), QStringLiteral("-W"), QString::number(crop.width()),
                 QStringLiteral("-H"), QString::number(crop.height()), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, png})
                .has_value());
    const QImage image(png + QStringLiteral(".png"));
    QVERIFY(!image.isNull());

    // The inked area is exactly the square (its top-left row holds no white).
    QRect inked;
    // Joins all pixels that are not white into one bounding box; the mask ignores alpha. White
    // cells inside do no harm: cells (1,0) and (0,1) put ink on the top and left edges, and
    // (31,31) on the bottom and right ones.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) inked |= QRect(x, y, 1, 1);
        }
    }
    qInfo() << dpi << "dpi, page" << paper.size() << "square" << expected;
    // Moved from crop coordinates back to the page, where expected is measured.
    QCOMPARE(inked.translated(crop.topLeft()), expected);

    // Every cell in its own colour, the key white.
    const Canvas paperPicture = print::PaperPicture(canvas);
    const auto edges = print::PrintCellEdges(side);
    for (int cy = 0; cy < kCanvasSide; ++cy) {
        for (int cx = 0; cx < kCanvasSide; ++cx) {
            // Samples the middle of the cell, away from its edges. Edges at 100 and 200 give 150,
            // and with the margin 174 in the cropped image.
            int px = margin + (edges[cx] + edges[cx + 1]) / 2;
            int py = margin + (edges[cy] + edges[cy + 1]) / 2;
            // The same quarter turn as for the square, now within the crop. With side 3200, px 174
            // and py 274 become px 274 and py 24 + 3199 - 150 = 3073.
            if (landscape) {
                const int turned = py;
                py = margin + side - 1 - (px - margin);
                px = turned;
            }
            const raster::Colour want = paperPicture.GetPixel(cx, cy);
            const QRgb got = image.pixel(px, py);
            // Compared channel by channel through each type's own accessors, so the test does not
            // depend on how Colour and QRgb pack their bytes.
            if (qRed(got) != raster::RedOf(want) || qGreen(got) != raster::GreenOf(want) ||
                qBlue(got) != raster::BlueOf(want)) {
                QFAIL(qPrintable(QStringLiteral("cell %1,%2 printed as %3, not %4")
                                     .arg(cx)
                                     .arg(cy)
                                     .arg(QColor(got).name(), QString::number(want, 16))));
            }
        }
    }
}

// Choosing a printer whose driver offers no colour (here none at all) makes
// Qt's printer grey; the picture is printed in colour all the same.
void PrintCupsTest::aQueueWithoutADriverKeepsColour() {
    QVERIFY(MakeDefault(Queue("raw")));
    std::unique_ptr<QtPrinter> printer = QtPrinter::SystemDefault();
    QCOMPARE(printer->Name(), Queue("raw"));
    // Looks only at the mode of the printer; no job is sent, so there is no PDF to wait for or
    // delete.
    QCOMPARE(printer->printer().colorMode(), QPrinter::Color);
}

void PrintCupsTest::refusedFailedAndWaitingJobsAreReported_data() {
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    // Ends in a blank line because the server's reason follows. That reason is not fixed here, so
    // the test compares only the beginning of the message.
    const QString failed = QStringLiteral("The picture could not be printed.\n\n");
    QTest::newRow("refused") << Queue("refusing") << failed << false;
    QTest::newRow("filter failed") << Queue("failing") << failed << false;
    // A stopped queue is no failure: the dialog is accepted and the message only informs.
    QTest::newRow("stopped queue")
        << Queue("stopped")
        << QStringLiteral("The picture is waiting on %1, which is stopped.").arg(Queue("stopped"))
        << true;
}

void PrintCupsTest::refusedFailedAndWaitingJobsAreReported() {
    QFETCH(QString, queue);
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QVERIFY(MakeDefault(queue));
    std::unique_ptr<QtPrinter> printer = QtPrinter::SystemDefault();
    QCOMPARE(printer->Name(), queue);
    // The rows share this title, but only the stopped queue's row waits for a PDF, so no other
    // row's file is looked for.
    const QString title =
        QStringLiteral("glyphcrafter-waiting-%1").arg(QCoreApplication::applicationPid());
    printer->SetDocumentName(title);
    const Canvas canvas = TestPicture();
    ScriptedPrompter prompter;
    PrintDialog dialog(canvas, *printer, prompter, nullptr);
    dialog.show();
    dialog.PrintButton()->click();
    // The outcome arrives some time after the click, so the event loop runs until the dialog
    // reports it. The prompter has no queued answers and replies at once, which keeps the test
    // from hanging on a message box.
    QTRY_VERIFY_WITH_TIMEOUT(!prompter.questions.isEmpty(), 10000);
    QCOMPARE(prompter.questions.size(), 1);
    const QString shown = prompter.questions[0].text;
    QVERIFY2(shown.startsWith(message), qPrintable(shown));
    // A failure gives the server's reason after the message.
    if (!accepted) QVERIFY2(shown.size() > message.size(), qPrintable(shown));
    QCOMPARE(prompter.questions[0].icon, accepted ? MessageIcon::Information : MessageIcon::Error);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    qInfo() << shown;

    // Starting the queue releases the held job, and the PDF must then appear under the same title.
    // The queue stays enabled; the last test removes it.
    if (queue == Queue("stopped")) {
        // Nothing is lost: the job prints once the queue starts.
        QVERIFY(Run(QStringLiteral("cupsenable"), {queue}).has_value());
        const QString pdf = WaitForPdf(qEnvironmentVariable("GC_PRINT_OUTPUT"), title);
        QVERIFY2(!pdf.isEmpty(), "the waiting job was not printed");
        QFile::remove(pdf);
    }
}

void PrintCupsTest::withoutADefaultTheFirstPrinterStandsIn() {
    for (const char* other : {"raw", "failing", "refusing", "stopped"})
        QVERIFY(Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), Queue(other)}).has_value());
    const QString second = qEnvironmentVariable("GC_PRINT_QUEUE") + QStringLiteral("-second");
    QVERIFY(
        Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), second, QStringLiteral("-E"),
                                        QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                        QStringLiteral("-P"), qEnvironmentVariable("GC_PRINT_PPD")})
            .has_value());
    QVERIFY(Run(QStringLiteral("lpadmin"),
                {QStringLiteral("-x"), qEnvironmentVariable("GC_PRINT_QUEUE")})
                .has_value());
    std::unique_ptr<QtPrinter> printer = QtPrinter::SystemDefault();
    QCOMPARE(printer->Name(), second);
    QVERIFY(printer->StandsInForDefault());
    const Canvas canvas = MakeCanvas();
    ScriptedPrompter prompter;
    PrintDialog dialog(canvas, *printer, prompter, nullptr);
    // The label is found by its object name; its tooltip must name the printer really in use, not
    // the missing default.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblPrinter"))->toolTip(), second);
}

// Written out in place of QTEST_MAIN so that the environment is checked before QApplication is
// created. Without the server the program ends with status 77 and runs no test, which keeps it
// from changing the queues of another server.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") ||
        qEnvironmentVariableIsEmpty("GC_PRINT_OUTPUT")) {
        std::puts("SKIP: run through private_cupsd.sh, which starts the print server");
        return 77;
    }
    QApplication app(argc, argv);
    PrintCupsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_print_cups.moc"
