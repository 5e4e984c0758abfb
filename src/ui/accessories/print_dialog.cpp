/*
 * Previews and prints the Canvas on one page. The orientation buttons and the magnification list
 * decide the page size and the side of the printed square, and RedrawPrev hands both to the sheet.
 * PrintClicked computes the placement afresh from the same two values and paints the job. Every
 * job status, whether from Print or from the timer's calls to Follow, goes through Report, which
 * alone decides whether the dialog closes, stays open or keeps watching.
 */
#include "ui/accessories/print_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "core/print/print_geometry.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/printer.h"
#include "ui/platform/prompter.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

// The option buttons' pictures: a sheet standing up or lying down.
QIcon SheetIcon(bool landscape) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect sheet = landscape ? QRect(2, 7, 27, 19) : QRect(6, 2, 19, 27);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(sheet);
    painter.setPen(Qt::gray);
    // Grey lines stand for text, three pixels apart and clear of the border. The upright sheet
    // spans y 2 to 28 and gets lines at 6, 9 and so on to 24; the lying one gets 11, 14, 17 and
    // 20.
    for (int y = sheet.top() + 4; y < sheet.bottom() - 2; y += 3) {
        painter.drawLine(sheet.left() + 3, y, sheet.right() - 3, y);
    }
    return QIcon(pixmap);
}

}  // namespace

void RunPrintCommand(const Canvas& canvas, Printer& printer, Prompter& prompter, QWidget* owner) {
    if (printer.Name().isEmpty()) {
        prompter.ShowMessage(owner, QStringLiteral("No printer is available."), MessageIcon::Error);
        return;
    }
    // The dialog keeps references to the canvas, printer and prompter. It lives on the stack and
    // exec blocks, so it is gone before this call returns.
    PrintDialog dialog(canvas, printer, prompter, owner);
    dialog.exec();
}

PaperPreview::PaperPreview(const Canvas& canvas, QWidget* parent)
    : QWidget(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("picPaper"));
    // Qt then skips clearing the widget before a paint, so paintEvent has to cover the whole of
    // it; its white fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaperPreview::SetPage(QSize page, int side) {
    page_ = page;
    side_ = side;
    update();
}

void PaperPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const print::PrintBox box =
        print::PreviewPlacement(width(), height(), page_.width(), page_.height(), side_);
    // A box without area leaves the sheet plain white.
    if (box.width <= 0 || box.height <= 0) return;
    // Nearest pixels, as the sheet stands for the printed square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(box.x, box.y, box.width, box.height), SurfaceToImage(canvas_));
}

PrintDialog::PrintDialog(const Canvas& canvas, Printer& printer, Prompter& prompter, QWidget* owner)
    : QDialog(owner, kFixedDialogFlags), canvas_(canvas), printer_(printer), prompter_(prompter) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print Icon"));
    setModal(true);
    setFixedSize(279, 192);
    // Centred on the screen, wherever the main window stands.
    CentreOnScreen(*this);

    fraPreview_ = new QGroupBox(this);
    fraPreview_->setObjectName(QStringLiteral("fraPreview"));
    fraPreview_->setGeometry(8, 0, 145, 185);
    picture1_ = new QWidget(fraPreview_);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(8, 16, 129, 129);
    picture1_->setAutoFillBackground(true);
    QPalette sheetBackground = picture1_->palette();
    sheetBackground.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picture1_->setPalette(sheetBackground);
    // The sheet stands 89 wide and 121 high in the 129 pixel square. StyleClicked swaps both the
    // offsets and the sides for landscape, so the two sets of numbers must be changed together.
    picPaper_ = new PaperPreview(canvas_, picture1_);
    picPaper_->setGeometry(18, 2, 89, 121);
    cboStretch_ = new QComboBox(fraPreview_);
    cboStretch_->setObjectName(QStringLiteral("cboStretch"));
    for (const int percent :
         {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000, 3000, 4000, 5000}) {
        cboStretch_->addItem(QStringLiteral("%1%").arg(percent));
    }
    cboStretch_->setGeometry(24, 152, 97, 22);

    fraOrientation_ = new QGroupBox(this);
    fraOrientation_->setObjectName(QStringLiteral("fraOrientation"));
    fraOrientation_->setGeometry(160, 0, 113, 137);
    const char* const captions[] = {"Portrait", "Landscape"};
    for (int i = 0; i < 2; ++i) {
        QToolButton* button = new QToolButton(fraOrientation_);
        button->setObjectName(QStringLiteral("optStyle_%1").arg(i));
        button->setText(QString::fromLatin1(captions[i]));
        button->setIcon(SheetIcon(i == 1));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setGeometry(8, i == 0 ? 16 : 72, 97, 57);
        // The clicked signal comes from the user, not from setChecked. Checking a button in code
        // therefore leaves the printer and the sheet as they were, which is why the constructor
        // sets the orientation itself.
        connect(button, &QToolButton::clicked, this, [this, i] { StyleClicked(i); });
        optStyle_[i] = button;
    }

    // Where the picture goes: the default printer, or the one that stands in
    // for it when the system names none.
    lblPrinter_ = new QLabel(this);
    lblPrinter_->setObjectName(QStringLiteral("lblPrinter"));
    lblPrinter_->setGeometry(160, 139, 113, 18);
    lblPrinter_->setText(
        lblPrinter_->fontMetrics().elidedText(printer_.Name(), Qt::ElideMiddle, 113));
    lblPrinter_->setToolTip(printer_.Name());

    cmdPrint_ = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint_->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint_->setGeometry(184, 160, 89, 25);
    cmdPrint_->setDefault(true);

    // Connected after the list is filled, as adding the first entry already changes the current
    // index and would redraw too early.
    connect(cboStretch_, &QComboBox::currentIndexChanged, this, &PrintDialog::RedrawPrev);
    connect(cmdPrint_, &QPushButton::clicked, this, &PrintDialog::PrintClicked);
    watch_ = new QTimer(this);
    watch_->setInterval(200);
    connect(watch_, &QTimer::timeout, this, [this] { Report(printer_.Follow()); });

    // Load: each time in portrait at the largest magnification. The printer
    // is set to portrait too, so the page always matches the button shown.
    optStyle_[0]->setChecked(true);
    // The orientation goes first because RedrawPrev asks the printer for its page size. The index
    // set next is 14, the last of the fifteen entries, 5000%.
    printer_.SetOrientation(QPageLayout::Portrait);
    cboStretch_->setCurrentIndex(cboStretch_->count() - 1);
    RedrawPrev();
}

int PrintDialog::PrintSide() const {
    // The side is worked out from the entry's text, such as "300%", so a change to how the entries
    // are written must suit print::PrintSide as well.
    return print::PrintSide(cboStretch_->currentText().toStdString());
}

void PrintDialog::RedrawPrev() { picPaper_->SetPage(printer_.PageSize(), PrintSide()); }

void PrintDialog::StyleClicked(int index) {
    // The sheet turns without showing the step between.
    picture1_->setUpdatesEnabled(false);
    if (index == 1) {
        picPaper_->setGeometry(2, 18, 121, 89);
        printer_.SetOrientation(QPageLayout::Landscape);
    } else {
        picPaper_->setGeometry(18, 2, 89, 121);
        printer_.SetOrientation(QPageLayout::Portrait);
    }
    // The page size is read again only now, after the printer has its new orientation; the sheet
    // would otherwise be drawn for the old page.
    RedrawPrev();
    picture1_->setUpdatesEnabled(true);
}

void PrintDialog::PrintClicked() {
    // The job prints what PaperPicture makes of the Canvas, while the preview draws the Canvas
    // itself.
    const Canvas paper = print::PaperPicture(canvas_);
    const int side = PrintSide();
    const QSize page = printer_.PageSize();
    const print::PrintBox box = print::PrintPlacement(page.width(), page.height(), side);
    const auto edges = print::PrintCellEdges(side);
    // Solid rectangles, one a cell, rather than an image: a print path that
    // resamples images changes colours and blends the edges between cells.
    const JobStatus status = printer_.Print([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < kCanvasSide; ++y) {
            for (int x = 0; x < kCanvasSide; ++x) {
                // Each cell ends where the next begins, so rounding leaves neither gaps nor
                // overlaps: edges 0, 3, 7 give widths 3 and 4. The last cell reads
                // edges[kCanvasSide], one entry more than there are cells. Two equal edges make an
                // empty cell, which is skipped.
                const QRect cell(box.x + edges[x], box.y + edges[y], edges[x + 1] - edges[x],
                                 edges[y + 1] - edges[y]);
                if (cell.isEmpty()) continue;
                painter.fillRect(cell, ColourToQColor(paper.GetPixel(x, y)));
            }
        }
    });
    Report(status);
}

void PrintDialog::Report(const JobStatus& status) {
    switch (status.state) {
        case JobStatus::State::Printed:
            accept();
            return;
        case JobStatus::State::Underway:
            // Watched for a few seconds without holding up the window; a job
            // still under way then is the server's to finish.
            if (!watch_->isActive()) {
                SetWatching(true);
                watched_.start();
                watch_->start();
            } else if (watched_.elapsed() >= kWatchMilliseconds) {
                SetWatching(false);
                accept();
            }
            return;
        case JobStatus::State::Waiting:
            // Watching stops before the message appears, as a message box that runs its own event
            // loop would let further ticks bring Report in again.
            SetWatching(false);
            prompter_.ShowMessage(this,
                                  QStringLiteral("The picture is waiting on %1, which is stopped.")
                                      .arg(printer_.Name()),
                                  MessageIcon::Information);
            accept();
            return;
        case JobStatus::State::Failed:
            // The dialog stays open with its controls enabled again, so the user can choose other
            // settings or print once more.
            SetWatching(false);
            prompter_.ShowMessage(
                this, QStringLiteral("The picture could not be printed.\n\n%1").arg(status.reason),
                MessageIcon::Error);
            return;
    }
}

void PrintDialog::SetWatching(bool watching) {
    // Stopping an idle timer does nothing, so this also serves a job that fails or waits at once.
    // Starting the timer is left to Report.
    if (!watching) watch_->stop();
    for (QWidget* control :
         {static_cast<QWidget*>(cboStretch_), static_cast<QWidget*>(cmdPrint_),
          static_cast<QWidget*>(optStyle_[0]), static_cast<QWidget*>(optStyle_[1])})
        control->setEnabled(!watching);
}

}  // namespace gc::ui
