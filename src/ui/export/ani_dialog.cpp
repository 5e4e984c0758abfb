#include "ui/export/ani_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <memory>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/export/animated_cursor.h"
#include "core/iconfile/icon_reader.h"
#include "ui/file/save_dialog.h"
#include "ui/platform/file_filter.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/registry.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

QPushButton* Button(const QString& caption, const char* name, QWidget* parent, int x, int y,
                    int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, width, 25);
    button->setAutoDefault(false);
    return button;
}

QLabel* Caption(const QString& text, const char* name, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

AniDialog::AniDialog(Prompter& prompter, QWidget* owner, const QString& startFolder)
    : QDialog(owner, kFixedDialogFlags), prompter_(prompter) {
    setObjectName(QStringLiteral("frmAni"));
    setWindowTitle(QStringLiteral("Create Animated Cursor"));
    setModal(true);
    setFixedSize(471, 257);

    // One view of folders and cursor files in place of separate drive, folder
    // and file lists. Only regular files and links to them show (no FIFOs,
    // sockets or devices). The view opens where it was last closed.
    QString start = startFolder;
    if (start.isEmpty()) start = RegReadString(kFoldersKey, kAnimatedCursorFolder);
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    start = QDir::cleanPath(QFileInfo(start).absoluteFilePath());
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    model_->setNameFilters({QStringLiteral("*.cur")});
    model_->setNameFilterDisables(false);
    model_->setRootPath(QDir::rootPath());
    fleFile_ = new QTreeView(this);
    fleFile_->setObjectName(QStringLiteral("fleFile"));
    fleFile_->setGeometry(8, 8, 275, 165);
    fleFile_->setModel(model_);
    fleFile_->setRootIndex(model_->index(QDir::rootPath()));
    for (int column = 1; column < model_->columnCount(); ++column) fleFile_->hideColumn(column);
    fleFile_->setHeaderHidden(true);
    // Open the tree down to the start folder. The model lists folders in the
    // background, and each listing of a folder on the way moves the start
    // folder down, so the view scrolls there again as each of them arrives,
    // until the user first expands, collapses, clicks, scrolls or moves.
    const QModelIndex startIndex = model_->index(start);
    QStringList chain;
    for (QModelIndex at = startIndex; at.isValid(); at = at.parent()) {
        fleFile_->expand(at);
        chain.append(model_->filePath(at));
    }
    fleFile_->setCurrentIndex(startIndex);
    auto placing = std::make_shared<QMetaObject::Connection>();
    *placing =
        connect(model_, &QFileSystemModel::directoryLoaded, this,
                [this, start, chain](const QString& path) {
                    if (!chain.contains(QDir::cleanPath(path))) return;
                    fleFile_->scrollTo(model_->index(start), QAbstractItemView::PositionAtTop);
                });
    const auto userActed = [placing] { QObject::disconnect(*placing); };
    connect(fleFile_, &QTreeView::expanded, this, userActed);
    connect(fleFile_, &QTreeView::collapsed, this, userActed);
    connect(fleFile_, &QTreeView::pressed, this, userActed);
    connect(fleFile_->verticalScrollBar(), &QScrollBar::actionTriggered, this, userActed);
    connect(fleFile_->selectionModel(), &QItemSelectionModel::currentChanged, this, userActed);
    // The folder shown when the window closes is where it opens next time.
    connect(this, &QDialog::finished, this, [this] {
        const QModelIndex current = fleFile_->currentIndex();
        if (!current.isValid()) return;
        const QString shown = model_->isDir(current) ? model_->filePath(current)
                                                     : model_->fileInfo(current).absolutePath();
        RegWriteString(kFoldersKey, kAnimatedCursorFolder, shown);
    });

    picPrev_ = new SavePreview(this);
    picPrev_->unsetCursor();
    picPrev_->move(288, 8);

    cmdAdd_ = Button(QStringLiteral("->"), "cmdAdd", this, 288, 56, 49);
    cmdDelete_ = Button(QStringLiteral("Delete"), "cmdDelete", this, 288, 88, 49);
    cmdUp_ = Button(QStringLiteral("Up"), "cmdUp", this, 288, 120, 49);
    cmdDown_ = Button(QStringLiteral("Down"), "cmdDown", this, 288, 152, 49);

    lstFiles_ = new QListWidget(this);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setGeometry(344, 8, 121, 147);

    label1_ = Caption(QStringLiteral("Interval between icons:"), "Label1", this, 8, 202);
    txtInterval_ = new QLineEdit(QStringLiteral("10"), this);
    txtInterval_->setObjectName(QStringLiteral("txtInterval"));
    // Wider than 33 where the label's font needs the room.
    const int intervalX = std::max(128, label1_->geometry().right() + 6);
    txtInterval_->setGeometry(intervalX, 200, 40, 21);
    label2_ = Caption(QStringLiteral("msecs."), "Label2", this, intervalX + 46, 202);

    cmdCreate_ = Button(QStringLiteral("Create ANI"), "cmdCreate", this, 376, 192, 89);
    cmdCreate_->setDefault(true);
    cmdCreate_->setAutoDefault(true);
    cmdCancel_ = Button(QStringLiteral("Cancel"), "cmdCancel", this, 376, 224, 89);

    // A file clicked or reached with the keys shows in the preview.
    connect(fleFile_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid() && !model_->isDir(index)) Preview(model_->filePath(index));
            });
    connect(fleFile_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!model_->isDir(index)) AddSelected();
    });
    connect(cmdAdd_, &QPushButton::clicked, this, &AniDialog::AddSelected);
    connect(cmdDelete_, &QPushButton::clicked, this, &AniDialog::DeleteSelected);
    connect(cmdUp_, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(cmdDown_, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(cmdCreate_, &QPushButton::clicked, this, &AniDialog::CreateAnimatedCursor);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    CentreOnScreen(*this);
}

QString AniDialog::SelectedFile() const {
    const QModelIndexList selected = fleFile_->selectionModel()->selectedIndexes();
    if (selected.isEmpty() || model_->isDir(selected.first())) return {};
    return model_->filePath(selected.first());
}

QStringList AniDialog::Frames() const {
    QStringList frames;
    for (int i = 0; i < lstFiles_->count(); ++i) frames.append(lstFiles_->item(i)->text());
    return frames;
}

void AniDialog::AddSelected() {
    const QString path = SelectedFile();
    if (path.isEmpty()) {
        prompter_.ShowMessage(this, QStringLiteral("You must select a file to add !"),
                              MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    lstFiles_->addItem(path);
    // The list is narrow: the whole path shows on hover.
    lstFiles_->item(lstFiles_->count() - 1)->setToolTip(path);
}

void AniDialog::DeleteSelected() {
    const int row = lstFiles_->currentRow();
    if (row < 0 || !lstFiles_->currentItem()->isSelected()) return;
    delete lstFiles_->takeItem(row);
}

void AniDialog::MoveSelected(int step) {
    const int row = lstFiles_->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstFiles_->count()) return;
    lstFiles_->insertItem(to, lstFiles_->takeItem(row));
    lstFiles_->setCurrentRow(to);
}

void AniDialog::Preview(const QString& path) {
    const IconReadResult read = ReadIconFile(QFile::encodeName(path).toStdString());
    if (!read.decoded) return;
    // Drawn as the cursor shows: transparent pixels take the white background.
    Canvas shown = read.canvas;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (shown.GetPixel(x, y) == TransparentKey) shown.SetPixel(x, y, 0xFFFFFF);
        }
    }
    picPrev_->SetPicture(SurfaceToImage(shown));
}

void AniDialog::CreateAnimatedCursor() {
    const auto rate = DisplayRateForText(txtInterval_->text().toStdString());
    if (!rate) {
        prompter_.ShowMessage(this, QStringLiteral("Invalid interval"), MessageIcon::Error,
                              MessageButtons::Ok);
        return;
    }
    if (lstFiles_->count() == 0) {
        prompter_.ShowMessage(this, QStringLiteral("Please, select some files !"),
                              MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const QString filter = FileFilterText({{"Animated cursors (*.ani)", "*.ani"}});
    const QString output = prompter_.ShowSaveDialog(
        this, filter, QStringLiteral("Save Animated Cursor"), QStringLiteral("ani"));
    if (output.isEmpty()) return;

    std::vector<std::string> paths;
    for (const QString& frame : Frames()) paths.push_back(QFile::encodeName(frame).toStdString());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const AniResult result =
        gc::CreateAnimatedCursor(paths, *rate, QFile::encodeName(output).toStdString());
    QGuiApplication::restoreOverrideCursor();
    if (result) return;
    const QString what = result.frame ? QStringLiteral("The frame could not be used:")
                                      : QStringLiteral("The file could not be saved:");
    prompter_.ShowMessage(this,
                          QStringLiteral("%1\n%2\n\n%3")
                              .arg(what, QFile::decodeName(result.path.c_str()),
                                   QString::fromLocal8Bit(result.reason)),
                          MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace gc::ui
