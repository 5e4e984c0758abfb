/*
 * Lets the user pick one icon from a file and makes it the document's picture. Choosing a folder
 * fills the file list; choosing a file goes to ShowFile, which opens its icon source, sizes the
 * grid and starts the decoder. Decoded cells land in cells_, where IconGrid paints them, telling
 * the decoder in turn which rows it is painting. Mouse input sets selectedIcon_, and Extract
 * stores that icon's canvas in result_, which ExtractFromFile reads once the dialog is accepted.
 */
#include "ui/accessories/extract_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "ui/accessories/folder_list.h"
#include "ui/edit/edit_path.h"
#include "ui/file/file_commands.h"
#include "ui/file/icon_loader.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/registry.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

constexpr int kCell = 32;
constexpr int kColumns = 3;
constexpr int kViewRows = 3;
constexpr int kView = kCell * kViewRows;  // the 96 by 96 viewport

// Rounds up, so a partly filled row counts: 7 icons give (7 + 2) / 3 = 3 rows, and none give 0.
int Rows(int count) { return (count + kColumns - 1) / kColumns; }

}  // namespace

void ExtractFromFile(QWidget* window, FileCommands& files, EditPath& edits, Prompter& prompter) {
    // Asked before the dialog opens, because the extracted icon will replace the present
    // document's picture.
    if (files.PromptSaveChanges() == FileCommands::kAbandon) return;
    ExtractDialog dialog(prompter, window);
    // Cancelling leaves the document as it was.
    if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return;
    const Canvas& result = *dialog.Result();
    // An extracted icon counts as unchanged.
    edits.Replace(
        [&result](Document& document) {
            document.canvas = result;
            document.OtherImages.clear();
            return true;
        },
        ModifiedAfter::Cleared);
}

ExtractDialog::ExtractDialog(Prompter& prompter, QWidget* owner, const QString& startFolder)
    : QDialog(owner), prompter_(prompter) {
    decoder_ = new CellDecoder(this);
    connect(decoder_, &CellDecoder::CellReady, this, [this](int index, const DecodedCell& cell) {
        // cells_ is sized by ShowFile; an index outside it has no slot to fill.
        if (index < 0 || index >= static_cast<int>(cells_.size())) return;
        auto& slot = cells_[static_cast<std::size_t>(index)];
        if (slot) return;  // taken by Extract meanwhile
        slot = cell;
        ++cellsDecoded_;
        // Repaints this cell alone: index 7 is column 1, row 2, so the square at (32, 64).
        picIcons_->update(kCell * (index % kColumns), kCell * (index / kColumns), kCell, kCell);
    });
    setObjectName(QStringLiteral("frmExtract"));
    setWindowTitle(QStringLiteral("Extract an icon from a file"));
    setWindowFlags(kFixedDialogFlags);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(8, 0, 313, 220);

    drvDrive_ = new QComboBox(frame);
    drvDrive_->setObjectName(QStringLiteral("drvDrive"));
    drvDrive_->setGeometry(8, 16, 145, 22);
    QStringList roots;
    for (const QFileInfo& drive : QDir::drives()) roots << QDir::toNativeSeparators(drive.path());
    roots << QDir::homePath();
    drvDrive_->addItems(roots);

    // The chain of folders to the one shown and its subfolders, so that the
    // names stay readable in the narrow list.
    drDir_ = new FolderList(frame);
    drDir_->setObjectName(QStringLiteral("drDir"));
    drDir_->setGeometry(8, 40, 145, 171);

    fleFile_ = new QListView(frame);
    fleFile_->setObjectName(QStringLiteral("fleFile"));
    fleFile_->setGeometry(160, 16, 145, 188);

    auto* preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("picPreview"));
    preview->setGeometry(328, 8, 117, 100);
    // Clips the grid, which grows taller than these 96 pixels and is moved up behind them to
    // scroll.
    auto* viewport = new QWidget(preview);
    viewport->setGeometry(0, 0, kView, kView);
    picIcons_ = new IconGrid(*this, viewport);
    picIcons_->setGeometry(0, 0, kView, kView);
    scrPreview_ = new QScrollBar(Qt::Vertical, preview);
    scrPreview_->setObjectName(QStringLiteral("scrPreview"));
    scrPreview_->setGeometry(kView, 0, 17, kView);
    scrPreview_->setRange(0, 0);
    // The bar counts rows, not pixels: value 2 puts the grid at y = -64.
    scrPreview_->setPageStep(1);
    scrPreview_->setEnabled(false);
    connect(scrPreview_, &QScrollBar::valueChanged, this,
            [this](int value) { picIcons_->move(0, -kCell * value); });

    cmdExtract_ = new QPushButton(QStringLiteral("Extract"), this);
    cmdExtract_->setObjectName(QStringLiteral("cmdExtract"));
    cmdExtract_->setGeometry(328, 168, 121, 25);
    // Dialog buttons are auto-default unless told otherwise; this keeps Enter in the lists from
    // pressing one.
    cmdExtract_->setAutoDefault(false);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(328, 195, 121, 25);
    cmdCancel_->setAutoDefault(false);
    connect(cmdExtract_, &QPushButton::clicked, this, &ExtractDialog::Extract);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);  // Escape too

    // Sent only when the user picks an entry, not when code changes the box.
    connect(drvDrive_, &QComboBox::textActivated, this,
            [this](const QString& root) { ShowFolder(root); });
    connect(drDir_, &FolderList::folderChosen, this, &ExtractDialog::ShowFolder);
    // fileModel_ is looked up at each click, since ShowFolder replaces the model.
    connect(fleFile_, &QListView::clicked, this,
            [this](const QModelIndex& index) { ShowFile(fileModel_->filePath(index)); });

    // The folder shown when the window closes is where it opens next time.
    connect(this, &QDialog::finished, this,
            [this] { RegWriteString(kFoldersKey, kExtractFolder, folder_); });

    setFixedSize(457, 226);
    CentreOnScreen(*this);
    QString start = startFolder;
    // The remembered folder is read only when no start folder was passed. A passed folder that
    // does not exist leads straight to the home folder.
    if (start.isEmpty()) start = RegReadString(kFoldersKey, kExtractFolder);
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    ShowFolder(start);
}

ExtractDialog::~ExtractDialog() = default;

void ExtractDialog::ShowFolder(const QString& folder) {
    // A refused folder changes nothing: the old one stays listed and stays the one remembered.
    if (!QFileInfo(folder).isDir()) {
        prompter_.ShowMessage(this, QStringLiteral("The folder %1 cannot be shown.").arg(folder),
                              MessageIcon::Error);
        return;
    }
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    // A model of its own for each folder: Qt's file model lets every folder on
    // the way to a root it was once given through its filter for good, so a
    // folder shown before would be listed among its parent's files. Regular
    // files and links to them only: a FIFO, socket or device is no file to
    // read icons from.
    auto* model = new QFileSystemModel(this);
    model->setFilter(QDir::Files | QDir::Hidden);
    fleFile_->setModel(model);
    fleFile_->setRootIndex(model->setRootPath(folder_));
    // The view already uses the new model here, so the old one can go. deleteLater puts that off
    // until control is back in the event loop, as this may run inside a signal handler.
    if (fileModel_ != nullptr) fileModel_->deleteLater();
    fileModel_ = model;
    drDir_->SetFolder(folder_);
}

void ExtractDialog::ShowFile(const QString& path) {
    path_ = path;
    // Comes before cells_ is refilled, so that a cell of the previous file still on its way cannot
    // land in a slot of the new one.
    decoder_->Stop();
    source_ = std::make_shared<const IconSource>(IconSource::Open(ToEditorPath(path)));
    const int n = source_->Count();
    // One empty slot per icon, in place before Start because the CellReady handler drops indices
    // beyond the end.
    cells_.assign(static_cast<std::size_t>(n), std::nullopt);
    cellsDecoded_ = 0;
    noIcons_ = false;
    iconCount_ = 0;  // a cleared grid has no cell to highlight
    // More than three rows scroll; the grid starts at the top either way.
    scrPreview_->setRange(0, std::max(0, Rows(n) - kViewRows));
    scrPreview_->setValue(0);
    scrPreview_->setEnabled(n > kColumns * kViewRows);
    // Ten icons make 4 rows: the grid is 128 high, the bar runs from 0 to 1 and is enabled. Up to
    // nine fit, and the grid keeps the viewport's height so that white covers it.
    picIcons_->setGeometry(0, 0, kView, std::max(kView, kCell * Rows(n)));
    if (n > 0) {
        iconCount_ = n;
        decoder_->Start(source_, n);
    } else if (const auto associated = AssociatedCanvas(path)) {
        // A file without icons of its own shows its associated icon as a single cell, filled in
        // here without the decoder.
        cells_.assign(1, DecodedCell{CellImage(*associated), associated});
        cellsDecoded_ = 1;
        iconCount_ = 1;
    } else {
        noIcons_ = true;
    }
    selectionRect_ = QRect();
    // The first icon is taken if the user extracts without clicking, although no cell is
    // highlighted.
    selectedIcon_ = 0;
    picIcons_->update();
}

// Gives a null image for a cell that is out of range or not decoded yet. The static one lets a
// reference be returned in that case too.
const QImage& ExtractDialog::Cell(int index) {
    static const QImage none;
    if (index < 0 || index >= static_cast<int>(cells_.size())) return none;
    const auto& cell = cells_[static_cast<std::size_t>(index)];
    return cell ? cell->image : none;
}

void ExtractDialog::Want(int first, int last) { decoder_->Prefer(first, last); }

// Takes grid coordinates, scrolled part included: (70, 40) is column 2, row 1, so index 2 + 3 * 1
// = 5. A point outside the grid or past the last icon keeps the former selection, which matters
// while dragging.
void ExtractDialog::SelectAt(int x, int y) {
    const int index = x / kCell + kColumns * (y / kCell);
    if (x <= 0 || y <= 0 || x >= picIcons_->width() || y >= picIcons_->height() ||
        index >= iconCount_) {
        return;
    }
    selectedIcon_ = index;
    const QRect old = selectionRect_;
    selectionRect_ = QRect(kCell * (x / kCell), kCell * (y / kCell), kCell, kCell);
    // Covers the old cell as well, to clear its highlight.
    picIcons_->update(old.united(selectionRect_));
}

std::optional<Canvas> ExtractDialog::AssociatedCanvas(const QString& path) {
    const QIcon icon = AssociatedIcon(path);
    if (icon.isNull()) return std::nullopt;
    // The icon may supply another size than asked for, so it is scaled to exactly 32 by 32, the
    // range the loops below read.
    const QImage image = icon.pixmap(QSize(kCell, kCell))
                             .toImage()
                             .scaled(kCell, kCell)
                             .convertToFormat(QImage::Format_ARGB32);
    Canvas canvas(kCell, kCell);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            // The canvas marks transparency by a key colour and has no partial alpha here: 127
            // becomes transparent, 128 fully opaque.
            const QRgb c = image.pixel(x, y);
            canvas.SetPixel(
                x, y, qAlpha(c) < 128 ? TransparentKey : raster::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
    return canvas;
}

void ExtractDialog::Extract() {
    if (path_.isEmpty()) {
        reject();  // no file chosen: nothing to take
        return;
    }
    std::optional<Canvas> icon;
    // ShowFile sets path_ and source_ together, so a path means there is a source.
    if (source_->Count() > 0) {
        // A cell not decoded yet is decoded here: the file's decode budget
        // bounds the wait, and what the decoder has done is not done again.
        auto& cell = cells_[static_cast<std::size_t>(selectedIcon_)];
        // Filling the slot also makes the CellReady handler ignore the decoder's own copy if it
        // arrives later.
        if (!cell) cell = DecodeCell(*source_, selectedIcon_);
        icon = cell->canvas;
    } else {
        // Also reached when the grid says there are no icons; the result is then empty and the
        // message below appears.
        icon = AssociatedCanvas(path_);
    }
    if (!icon) {
        prompter_.ShowMessage(this, QStringLiteral("No icon can be extracted from this file."),
                              MessageIcon::Warning);
        return;
    }
    // Set before accept, as the caller reads it after exec returns.
    result_ = std::move(icon);
    accept();
}

IconGrid::IconGrid(ExtractDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("picIcons"));
    // Qt then skips clearing the background, so paintEvent has to cover the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void IconGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    if (dialog_.noIcons_) {
        painter.setPen(Qt::black);
        const int line = painter.fontMetrics().height();
        painter.drawText(QPoint(0, line), QStringLiteral(" No icons"));
        painter.drawText(QPoint(0, 2 * line), QStringLiteral(" available"));
        return;
    }
    const int firstRow = std::max(0, area.top() / kCell);
    // With no icons this is -1 and the loop does not run.
    const int lastRow = std::min(Rows(dialog_.iconCount_) - 1, area.bottom() / kCell);
    // The end may pass the last icon in a part-filled row; the decoder cuts the range to its
    // count.
    dialog_.Want(kColumns * firstRow, kColumns * lastRow + kColumns - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QImage& cell = dialog_.Cell(kColumns * row + column);
            // A cell still being decoded stays white until its own update arrives.
            if (!cell.isNull()) painter.drawImage(kCell * column, kCell * row, cell);
        }
    }
    if (!dialog_.selectionRect_.isEmpty()) {
        // Inverts what is already painted, so it must follow the cells. The white fill at the
        // start of each paint keeps a repaint from inverting twice.
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(dialog_.selectionRect_, Qt::black);
    }
}

void IconGrid::mouseMoveEvent(QMouseEvent* event) {
    // Follows a drag with the left button alone held.
    if (event->buttons() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    dialog_.SelectAt(p.x(), p.y());
}

void IconGrid::mouseReleaseEvent(QMouseEvent* event) {
    // A release reports the button let go through button(); buttons() no longer contains it. A
    // plain click selects here, as there is no press handler.
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    dialog_.SelectAt(p.x(), p.y());
}

}  // namespace gc::ui
