#include "ui/platform/printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace gc::ui {

QtPrinter::QtPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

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
    if (!info.isNull()) {
        result->name_ = info.printerName();
        result->printer_->setPrinterName(result->name_);
    }
    return result;
}

std::unique_ptr<QtPrinter> QtPrinter::PdfFile(const QString& path) {
    std::unique_ptr<QtPrinter> result(new QtPrinter);
    result->printer_->setOutputFormat(QPrinter::PdfFormat);
    result->printer_->setOutputFileName(path);
    result->name_ = path;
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

QSize QtPrinter::PageSize() const {
    return printer_->pageLayout().paintRectPixels(printer_->resolution()).size();
}

bool QtPrinter::Print(const std::function<void(QPainter&)>& draw) {
    QPainter painter;
    if (!painter.begin(printer_.get())) return false;
    draw(painter);
    // For a CUPS printer the job is handed to the server here. Qt 6.4 does not
    // report a job that the server refuses after this point, so a begun job
    // counts as printed.
    return painter.end();
}

}  // namespace gc::ui
