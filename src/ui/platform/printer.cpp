/*
 * Prints one page either straight into a named PDF file or, for a real printer, through a
 * temporary PDF handed to CUPS. In both cases printer_ holds the settings (orientation,
 * resolution, document name); for a real printer it is never painted on, only copied from.
 * Orientation and document name must therefore be set before Print, whose job number Follow later
 * uses.
 */
#include "ui/platform/printer.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

namespace gc::ui {

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// Defined here because the header only declares QPrinter, and unique_ptr needs the whole type to
// delete it.
QtPrinter::~QtPrinter() = default;

std::unique_ptr<QtPrinter> QtPrinter::SystemDefault() {
    std::unique_ptr<QtPrinter> result(new QtPrinter);
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> all = QPrinterInfo::availablePrinters();
        if (!all.isEmpty()) {
            info = all.first();
            result->standIn_ = true;
        }
    }
    // With no printer at all, name_ stays empty, which is how callers can tell.
    if (!info.isNull()) {
        result->name_ = info.printerName();
        result->printer_->setPrinterName(result->name_);
        // Choosing the printer takes its driver's colour mode, grey for a
        // driver without a colour choice; the picture is in colour.
        result->printer_->setColorMode(QPrinter::Color);
    }
    return result;
}

std::unique_ptr<QtPrinter> QtPrinter::PdfFile(const QString& path) {
    std::unique_ptr<QtPrinter> result(new QtPrinter);
    result->printer_->setOutputFormat(QPrinter::PdfFormat);
    result->printer_->setOutputFileName(path);
    result->printer_->setColorMode(QPrinter::Color);
    result->name_ = path;
    // Sends Print down the direct path and makes Follow report Printed, as no job exists.
    result->pdfFile_ = true;
    return result;
}

QString QtPrinter::Name() const { return name_; }

void QtPrinter::SetOrientation(QPageLayout::Orientation orientation) {
    printer_->setPageOrientation(orientation);
}

QPageLayout::Orientation QtPrinter::Orientation() const {
    return printer_->pageLayout().orientation();
}

void QtPrinter::SetDocumentName(const QString& name) { printer_->setDocName(name); }

// Margins are left out and orientation counts: a printable area of 8 by 10 inches at 600 dpi is
// 4800 by 6000, and 6000 by 4800 when turned.
QSize QtPrinter::PageSize() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

namespace {

// Ending the painter completes the PDF, so it must happen before the file is handed on. If begin
// fails, draw is not called.
bool Draw(QPrinter& printer, const std::function<void(QPainter&)>& draw) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    draw(painter);
    return painter.end();
}

}  // namespace

JobStatus QtPrinter::Print(const std::function<void(QPainter&)>& draw) {
    // Forgets the previous job, so that Follow can't report its fate if this one fails early.
    jobId_ = 0;
    if (pdfFile_) {
        if (Draw(*printer_, draw)) return {};
        return {JobStatus::State::Failed,
                QStringLiteral("The file %1 could not be written.").arg(name_)};
    }
    // The page as a PDF file on the printer's own paper and resolution,
    // handed to the server by us: Qt's CUPS engine neither reports a refused
    // job nor gives its number back.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("page.pdf"));
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setOutputFileName(pdf);
    // Same resolution and layout as printer_, so draw paints on the very pixels PageSize counted.
    page.setResolution(printer_->resolution());
    page.setPageLayout(printer_->pageLayout());
    page.setColorMode(QPrinter::Color);
    page.setDocName(printer_->docName());
    if (!folder.isValid() || !Draw(page, draw)) {
        return {JobStatus::State::Failed,
                QStringLiteral("The page could not be prepared in %1.").arg(QDir::tempPath())};
    }
    const QPageLayout layout = printer_->pageLayout();
    // The folder and its PDF are deleted on return, after the server has received the contents.
    return HandJobToCups(name_, pdf, printer_->docName(), layout.pageSize().key(),
                         layout.orientation() == QPageLayout::Landscape, jobId_);
}

JobStatus QtPrinter::Follow() {
    if (pdfFile_ || jobId_ <= 0) return {};
    return CupsJobStatus(name_, jobId_);
}

}  // namespace gc::ui
