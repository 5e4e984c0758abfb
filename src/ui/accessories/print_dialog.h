// frmPrint: prints the Canvas once, centred on one page of the printer, at a
// chosen magnification, with a sheet that previews where it goes.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QWidget>

#include "core/canvas/canvas.h"
#include "ui/platform/print_job.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace gc::ui {

class Printer;
class Prompter;

// picPaper: the sheet, white, with the Canvas where it will be printed (the
// transparent key shows in its own colour here).
class PaperPreview : public QWidget {
    Q_OBJECT
  public:
    PaperPreview(const Canvas& canvas, QWidget* parent);
    // The page in printer pixels and the side of the printed square.
    void SetPage(QSize page, int side);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Canvas& canvas_;
    QSize page_;
    int side_ = 0;
};

// File > Print: "No printer is available." when the system has no printer,
// else the dialog, modal over owner.
void RunPrintCommand(const Canvas& canvas, Printer& printer, Prompter& prompter, QWidget* owner);

class PrintDialog : public QDialog {
    Q_OBJECT
  public:
    // printer must have a name (a printer exists); the dialog sets it to
    // portrait.
    PrintDialog(const Canvas& canvas, Printer& printer, Prompter& prompter, QWidget* owner);

    QComboBox* StretchList() const { return cboStretch_; }
    QToolButton* StyleButton(int index) const { return optStyle_[index]; }
    QPushButton* PrintButton() const { return cmdPrint_; }
    PaperPreview* Paper() const { return picPaper_; }

    // The side of the printed square in printer pixels for the chosen entry.
    int PrintSide() const;

    // Redraws the sheet preview.
    void RedrawPrev();

    // How long a job handed over is followed before the dialog closes.
    static constexpr int kWatchMilliseconds = 5000;

  private:
    void StyleClicked(int index);
    void PrintClicked();
    // Acts on what became of the job: closes when it printed, says why it
    // failed or that it waits on a stopped printer, or follows it further.
    void Report(const JobStatus& status);
    // Controls disabled while a job is followed.
    void SetWatching(bool watching);

    const Canvas& canvas_;
    Printer& printer_;
    Prompter& prompter_;
    QGroupBox* fraPreview_ = nullptr;
    QWidget* picture1_ = nullptr;
    PaperPreview* picPaper_ = nullptr;
    QComboBox* cboStretch_ = nullptr;
    QGroupBox* fraOrientation_ = nullptr;
    QToolButton* optStyle_[2] = {nullptr, nullptr};
    QLabel* lblPrinter_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QTimer* watch_ = nullptr;
    QElapsedTimer watched_;
};

}  // namespace gc::ui
