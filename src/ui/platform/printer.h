// The printer a picture is printed on: the system's default printer, or a PDF
// file for tests.
#pragma once

#include <QPageLayout>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

#include "ui/platform/print_job.h"

class QPainter;
class QPrinter;

namespace gc::ui {

class Printer {
  public:
    virtual ~Printer() = default;

    // The printer's name; empty when there is no printer at all.
    virtual QString Name() const = 0;
    // True when the system names no default printer and this is the first of
    // the printers it has.
    virtual bool StandsInForDefault() const = 0;

    virtual void SetOrientation(QPageLayout::Orientation orientation) = 0;
    virtual QPageLayout::Orientation Orientation() const = 0;
    virtual void SetDocumentName(const QString& name) = 0;

    // The printable area in printer pixels.
    virtual QSize PageSize() const = 0;

    // Starts the document and its one page, lets draw paint on it in printer
    // pixels with 0,0 at the top-left of the printable area, ends the
    // document and hands it over. Failed, with the reason, when the job could
    // not be made or the printer refused it; Underway when the printer has
    // it and Follow tells what becomes of it.
    virtual JobStatus Print(const std::function<void(QPainter&)>& draw) = 0;
    // What became of the job Print handed over last, as the printer knows it
    // now; Printed when there is none to follow.
    virtual JobStatus Follow() { return {}; }
};

// A Printer over a QPrinter at the printer's own resolution. For a CUPS
// printer the page is drawn into a PDF file and handed to the server, which
// gives the job's number and, later, its fate.
class QtPrinter : public Printer {
  public:
    // The system's default printer, else the first printer it has; a printer
    // with an empty name when there is none.
    static std::unique_ptr<QtPrinter> SystemDefault();
    // A printer that writes a PDF file at path.
    static std::unique_ptr<QtPrinter> PdfFile(const QString& path);
    ~QtPrinter() override;

    QString Name() const override;
    bool StandsInForDefault() const override { return standIn_; }
    void SetOrientation(QPageLayout::Orientation orientation) override;
    QPageLayout::Orientation Orientation() const override;
    void SetDocumentName(const QString& name) override;
    QSize PageSize() const override;
    JobStatus Print(const std::function<void(QPainter&)>& draw) override;
    JobStatus Follow() override;

    QPrinter& printer() { return *printer_; }

  private:
    QtPrinter();
    std::unique_ptr<QPrinter> printer_;
    QString name_;
    bool standIn_ = false;
    bool pdfFile_ = false;
    int jobId_ = 0;
};

}  // namespace gc::ui
