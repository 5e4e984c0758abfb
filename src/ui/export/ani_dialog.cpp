/*
 * Builds an animated cursor in a modal dialog from a list of frames. The rows of the frame list
 * are the working state: their item data holds the file path or the bytes, the rate, the picture
 * and the hotspot, and both the preview and the saved file are made from them. Code that changes
 * the rows calls UpdatePlayer afterwards, which hands a fresh copy to the player. The interval box
 * feeds the rows through ApplyInterval, and intervalPending_ tells an edit by the user that still
 * waits from text the dialog put there itself. Saving reads the rows back in order and passes
 * frames, rates and texts to the core writer.
 */
#include "ui/export/ani_dialog.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/export/animated_cursor_reader.h"
#include "core/iconfile/icon_reader.h"
#include "ui/export/ani_preview.h"
#include "ui/file/save_dialog.h"
#include "ui/platform/busy_pointer.h"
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
    // A push button in a QDialog is auto-default unless told otherwise, and would take over Enter
    // while it has the focus. Create ANI turns this on again for itself.
    button->setAutoDefault(false);
    return button;
}

QLabel* Caption(const QString& text, const char* name, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // Sized at once, because the constructor reads the label's right edge to place the interval
    // box beside it.
    label->adjustSize();
    return label;
}

// What each frame row holds besides its texts.
enum FrameRole {
    kSourceRole = Qt::UserRole,  // the frame file's path; empty for a frame held in memory
    kBytesRole,                  // the frame's bytes when held in memory
    kRateRole,                   // sixtieths of a second
    kPictureRole,                // 32 by 32 QImage on white, null when unreadable
    kHotspotRole,                // QPoint
    kCursorRole,                 // bool
};

// Gives the text of the Interval column; the rate itself is kept in kRateRole, so this text is not
// parsed back.
QString MillisecondsText(std::uint32_t rate) {
    return QStringLiteral("%1 ms").arg(static_cast<qulonglong>(IntervalForRate(rate)));
}

// The frame as the editor opens it: transparent pixels white.
QImage PictureOf(const IconReadResult& read) {
    // A null image marks the frame as unreadable; Preview and the player test for it and draw
    // nothing.
    if (!read.decoded) return {};
    // Works on a copy, since the whitening below must not reach the canvas of the read result,
    // which IconOf still needs with its transparent key intact.
    Canvas shown = read.canvas;
    for (int y = 0; y < shown.Height(); ++y) {
        for (int x = 0; x < shown.Width(); ++x) {
            if (shown.GetPixel(x, y) == TransparentKey) shown.SetPixel(x, y, 0xFFFFFF);
        }
    }
    return SurfaceToImage(shown);
}

// The list's small picture: transparent pixels clear.
QIcon IconOf(const IconReadResult& read) {
    if (!read.decoded) return {};
    // Needs a format with an alpha channel: in ARGB32 the value 0 written below is fully
    // transparent, while without alpha it would come out black.
    QImage image = SurfaceToImage(read.canvas).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < read.canvas.Height(); ++y) {
        for (int x = 0; x < read.canvas.Width(); ++x) {
            if (read.canvas.GetPixel(x, y) == TransparentKey) image.setPixel(x, y, 0);
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

// Gives a view, not a copy: the byte array must outlive the span and stay unchanged while it is in
// use.
std::span<const std::uint8_t> BytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// The frame list: takes files dropped from a file manager.
class FrameListWidget : public QTreeWidget {
  public:
    // dropped receives the local paths of a drop. The widget adds no rows itself; the dialog does
    // that in AddFiles.
    FrameListWidget(QWidget* parent, std::function<void(const QStringList&)> dropped)
        : QTreeWidget(parent), dropped_(std::move(dropped)) {
        setAcceptDrops(true);
        // Rows cannot be dragged, so the order of the frames changes through MoveSelected.
        setDragDropMode(QAbstractItemView::DropOnly);
    }

  protected:
    // Qt sends the later move and drop events to a widget that accepted the enter event, so the
    // test for local files is made here first.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
    }
    // Replaces the base class's handling, which would judge the drag by the item formats the
    // list's model accepts and by the row under the pointer.
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
    }
    // The base class is not called, so the tree widget does not try to insert the dropped data as
    // items of its own.
    void dropEvent(QDropEvent* event) override {
        const QStringList files = LocalFiles(event->mimeData());
        if (files.isEmpty()) return;
        event->acceptProposedAction();
        dropped_(files);
    }

  private:
    // Keeps the local paths and leaves out other URLs: a drop of one local file and one web link
    // yields one path. Folders pass through here and are skipped later in AddFiles.
    static QStringList LocalFiles(const QMimeData* data) {
        QStringList files;
        if (data == nullptr || !data->hasUrls()) return files;
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) files.append(url.toLocalFile());
        }
        return files;
    }

    std::function<void(const QStringList&)> dropped_;
};

// The position of index in a tree, as the rows from the top: ordering these
// orders items as the tree shows them.
std::vector<int> TreePosition(QModelIndex index) {
    // Walks from the item up to the top, so each row number goes in at the front. Vectors compare
    // element by element: {2} comes before {2, 5}, and {2, 5} before {3}, which puts a folder
    // before its contents and those before the next folder.
    std::vector<int> rows;
    for (; index.isValid(); index = index.parent()) rows.insert(rows.begin(), index.row());
    return rows;
}

}  // namespace

// Creates the widgets first and connects most of them afterwards. Several connections depend on
// that order, because setting up the tree and the interval box would otherwise fire signals meant
// for the user's actions.
AniDialog::AniDialog(Prompter& prompter, QWidget* owner, const QString& startFolder)
    : QDialog(owner, kFixedDialogFlags), prompter_(prompter) {
    setObjectName(QStringLiteral("frmAni"));
    setWindowTitle(QStringLiteral("Create Animated Cursor"));
    setModal(true);
    setFixedSize(652, 264);

    // One view of folders and cursor files in place of separate drive, folder
    // and file lists. Only regular files and links to them show (no FIFOs,
    // sockets or devices). The view opens where it was last closed.
    QString start = startFolder;
    if (start.isEmpty()) start = RegReadString(kFoldersKey, kAnimatedCursorFolder);
    // Covers a folder that has since been removed as well as a path that names a file: both fall
    // back to the home folder.
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    start = QDir::cleanPath(QFileInfo(start).absoluteFilePath());
    model_ = new QFileSystemModel(this);
    // AllDirs exempts folders from the name filter below; with plain Dirs, a folder not called
    // *.cur would disappear and its contents could not be reached.
    model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    model_->setNameFilters({QStringLiteral("*.cur")});
    // Files that do not match are hidden instead of shown greyed out.
    model_->setNameFilterDisables(false);
    model_->setRootPath(QDir::rootPath());
    fleFile_ = new QTreeView(this);
    fleFile_->setObjectName(QStringLiteral("fleFile"));
    fleFile_->setGeometry(8, 8, 275, 165);
    fleFile_->setModel(model_);
    fleFile_->setRootIndex(model_->index(QDir::rootPath()));
    // Column 0 is the name; the model's other columns are hidden to save width.
    for (int column = 1; column < model_->columnCount(); ++column) fleFile_->hideColumn(column);
    fleFile_->setHeaderHidden(true);
    fleFile_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Open the tree down to the start folder. The model lists folders in the
    // background, and each listing of a folder on the way moves the start
    // folder down, so the view scrolls there again as each of them arrives,
    // until the user first expands, collapses, clicks, scrolls or moves.
    const QModelIndex startIndex = model_->index(start);
    // Collects the folders from the start folder up to the root. For /home/x/cur these are
    // /home/x/cur, /home/x, /home and /, the listings that can shift the start folder's row.
    QStringList chain;
    for (QModelIndex at = startIndex; at.isValid(); at = at.parent()) {
        fleFile_->expand(at);
        chain.append(model_->filePath(at));
    }
    // Comes before userActed is connected, as do the expand calls above: the signals they emit
    // would otherwise count as the user's and end the placing at once.
    fleFile_->setCurrentIndex(startIndex);
    // The handle is shared because userActed must hold it by copy in several connections.
    // Disconnecting a second time through it does nothing.
    auto placing = std::make_shared<QMetaObject::Connection>();
    *placing =
        connect(model_, &QFileSystemModel::directoryLoaded, this,
                [this, start, chain](const QString& path) {
                    // Listings of folders off the way are ignored, so the view does not jump for
                    // them.
                    if (!chain.contains(QDir::cleanPath(path))) return;
                    // Looks the index up again from the path, since a plain QModelIndex kept from
                    // before may no longer be valid once rows have been inserted.
                    fleFile_->scrollTo(model_->index(start), QAbstractItemView::PositionAtTop);
                });
    const auto userActed = [placing] { QObject::disconnect(*placing); };
    connect(fleFile_, &QTreeView::expanded, this, userActed);
    connect(fleFile_, &QTreeView::collapsed, this, userActed);
    connect(fleFile_, &QTreeView::pressed, this, userActed);
    // actionTriggered reports the user's handling of the scroll bar and not a value set by the
    // program, so scrollTo above does not end the placing itself.
    connect(fleFile_->verticalScrollBar(), &QScrollBar::actionTriggered, this, userActed);
    connect(fleFile_->selectionModel(), &QItemSelectionModel::currentChanged, this, userActed);
    // The folder shown when the window closes is where it opens next time.
    connect(this, &QDialog::finished, this, [this] {
        // The current item may be a file, in which case the folder that holds it is stored. With
        // no current item, the stored folder stays as it was.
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

    // Dropped files take the same path as those added with the arrow button, ending in AddFiles.
    lstFiles_ = new FrameListWidget(this, [this](const QStringList& files) { AddFiles(files); });
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setGeometry(344, 8, 220, 165);
    lstFiles_->setColumnCount(2);
    lstFiles_->setHeaderLabels({QStringLiteral("Frame"), QStringLiteral("Interval")});
    lstFiles_->setRootIsDecorated(false);
    lstFiles_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstFiles_->setIconSize(QSize(24, 24));
    // Without this the interval column, being last, would take the spare width that the frame
    // names need.
    lstFiles_->header()->setStretchLastSection(false);
    lstFiles_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstFiles_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);

    picPlay_ = new AniPreview(this);
    picPlay_->move(572, 8);
    cmdPlay_ = Button(QStringLiteral("Play"), "cmdPlay", this, 572, 84, 72);
    cmdStop_ = Button(QStringLiteral("Stop"), "cmdStop", this, 572, 116, 72);
    // The player starts stopped. From here on PlayingChanged sets both buttons.
    cmdStop_->setEnabled(false);

    lblTitle_ = new QLabel(this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setGeometry(8, 180, 636, 17);
    lblAuthor_ = new QLabel(this);
    lblAuthor_->setObjectName(QStringLiteral("lblAuthor"));
    lblAuthor_->setGeometry(8, 198, 636, 17);
    ShowTexts();

    label1_ = Caption(QStringLiteral("Interval between icons:"), "Label1", this, 8, 232);
    // The text is set before textChanged is connected, so the initial value does not count as an
    // edit by the user.
    txtInterval_ = new QLineEdit(QStringLiteral("10"), this);
    txtInterval_->setObjectName(QStringLiteral("txtInterval"));
    // Wider than 33 where the label's font needs the room.
    const int intervalX = std::max(128, label1_->geometry().right() + 6);
    // With a label that ends at x = 137, the box starts at 143. A short label leaves it at 128,
    // the smallest value std::max allows.
    txtInterval_->setGeometry(intervalX, 230, 48, 21);
    // 54 is the box's width of 48 and a gap of 6: a box at 128 puts this label at 182.
    label2_ = Caption(QStringLiteral("msecs."), "Label2", this, intervalX + 54, 232);
    txtInterval_->installEventFilter(this);

    cmdOpen_ = Button(QStringLiteral("Open..."), "cmdOpen", this, 364, 228, 89);
    cmdCreate_ = Button(QStringLiteral("Create ANI"), "cmdCreate", this, 458, 228, 89);
    // Enter creates the file when no other widget handles the key. The interval box handles it in
    // eventFilter.
    cmdCreate_->setDefault(true);
    cmdCreate_->setAutoDefault(true);
    cmdCancel_ = Button(QStringLiteral("Cancel"), "cmdCancel", this, 552, 228, 92);

    // The box's value goes to the frames when Enter is pressed in it (see
    // eventFilter) or when it is left after an edit.
    connect(txtInterval_, &QLineEdit::textChanged, this, [this] { intervalPending_ = true; });
    // Leaving the box without an edit must change nothing. Without the test, passing through it
    // with Tab could give frames with different intervals the one value shown.
    connect(txtInterval_, &QLineEdit::editingFinished, this, [this] {
        if (intervalPending_) ApplyInterval();
    });
    connect(lstFiles_, &QTreeWidget::itemSelectionChanged, this, &AniDialog::ShowSelectionInterval);
    connect(cmdPlay_, &QPushButton::clicked, picPlay_, &AniPreview::Play);
    connect(cmdStop_, &QPushButton::clicked, picPlay_, &AniPreview::Stop);
    // The buttons follow the player's signal and not the clicks, so they are also right when the
    // player stops by itself because its last frame was removed.
    connect(picPlay_, &AniPreview::PlayingChanged, this, [this](bool playing) {
        cmdPlay_->setEnabled(!playing);
        cmdStop_->setEnabled(playing);
    });
    connect(cmdOpen_, &QPushButton::clicked, this, &AniDialog::OpenAnimatedCursor);
    // Stops the timer when the dialog closes, whichever button closed it, and returns the player
    // to its first frame.
    connect(this, &QDialog::finished, picPlay_, &AniPreview::Stop);

    // A file clicked or reached with the keys shows in the preview.
    connect(fleFile_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // Folders are passed over, so moving through them leaves the last picture in the
                // preview.
                if (index.isValid() && !model_->isDir(index)) Preview(model_->filePath(index));
            });
    // A double click on a folder is left to the tree, which expands or collapses it. On a file it
    // adds the whole selection, as the arrow button does.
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

QStringList AniDialog::SelectedFiles() const {
    QModelIndexList selected = fleFile_->selectionModel()->selectedRows();
    // The selection model makes no promise about the order of its rows, and the frames should be
    // added in the order seen in the tree.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return TreePosition(a) < TreePosition(b);
    });
    QStringList files;
    for (const QModelIndex& index : selected) {
        if (!model_->isDir(index)) files.append(model_->filePath(index));
    }
    return files;
}

// Reads the tooltips, because column 0 shows a short name and kSourceRole is empty for frames held
// in memory.
QStringList AniDialog::Frames() const {
    QStringList frames;
    for (int i = 0; i < lstFiles_->topLevelItemCount(); ++i)
        frames.append(lstFiles_->topLevelItem(i)->toolTip(0));
    return frames;
}

// Entry i belongs to row i. CreateAnimatedCursor relies on this when it passes the rates beside
// its own vector of frames.
std::vector<std::uint32_t> AniDialog::Rates() const {
    std::vector<std::uint32_t> rates;
    for (int i = 0; i < lstFiles_->topLevelItemCount(); ++i)
        rates.push_back(lstFiles_->topLevelItem(i)->data(0, kRateRole).toUInt());
    return rates;
}

// Takes the picture from decoded when given, else from bytes, else from the file at source. A null
// bytes array means a frame that lives in a file. An unreadable frame still gets its row, with no
// icon and a null picture. The player is not refreshed here, so that a caller adding many rows can
// call UpdatePlayer once at the end.
QTreeWidgetItem* AniDialog::AddFrame(const QString& name, const QString& source,
                                     const QByteArray& bytes, std::uint32_t rate,
                                     const IconReadResult* decoded) {
    const IconReadResult read = decoded ? *decoded
                                : bytes.isNull()
                                    ? ReadIconFile(QFile::encodeName(source).toStdString())
                                    : DecodeIconFile(BytesOf(bytes));
    // Constructing the item with the list as parent appends it as the last row and gives the list
    // ownership.
    auto* item = new QTreeWidgetItem(lstFiles_);
    item->setText(0, name);
    // The list is narrow: the whole path shows on hover.
    item->setToolTip(0, source);
    item->setIcon(0, IconOf(read));
    item->setData(0, kSourceRole, bytes.isNull() ? source : QString());
    // Stays null for a frame from a file; CreateAnimatedCursor tells the two kinds apart by this.
    item->setData(0, kBytesRole, bytes);
    item->setData(0, kPictureRole, PictureOf(read));
    item->setData(0, kHotspotRole, QPoint(read.hotspotX, read.hotspotY));
    item->setData(0, kCursorRole, read.cursor);
    SetRate(item, rate);
    return item;
}

// Writes the rate and its text together so that they cannot drift apart. Rates and UpdatePlayer
// read the stored rate, not the text.
void AniDialog::SetRate(QTreeWidgetItem* item, std::uint32_t rate) {
    item->setData(0, kRateRole, rate);
    item->setText(1, MillisecondsText(rate));
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
}

std::uint32_t AniDialog::NewFrameRate() const {
    // Text that is not a valid interval gives a rate of 1 without a message, and an edit that is
    // pending stays pending.
    return DisplayRateForText(txtInterval_->text().toStdString()).value_or(1);
}

void AniDialog::AddSelected() {
    const QStringList files = SelectedFiles();
    if (files.isEmpty()) {
        prompter_.ShowMessage(this, QStringLiteral("You must select a file to add !"),
                              MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    AddFiles(files);
}

// Works through the paths in order, which matters when an animated cursor is among them. Dropping
// a.cur, b.ani and c.cur on an empty list adds a, then asks whether b may replace it: after Yes
// the list holds b's frames and then c, after No it holds a and c.
void AniDialog::AddFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) continue;
        if (info.suffix().compare(QStringLiteral("ani"), Qt::CaseInsensitive) == 0) {
            OpenFile(path);
            continue;
        }
        // The rate is asked for anew for each file, since an animated cursor opened earlier in the
        // loop may have changed the interval box.
        AddFrame(info.fileName(), info.absoluteFilePath(), {}, NewFrameRate());
    }
    UpdatePlayer();
}

void AniDialog::DeleteSelected() {
    const QList<QTreeWidgetItem*> selected = lstFiles_->selectedItems();
    if (selected.isEmpty()) return;
    // Deleting a QTreeWidgetItem also takes it out of its tree. The list walked here is a separate
    // copy of the pointers, so it is not disturbed.
    qDeleteAll(selected);
    UpdatePlayer();
}

// Moves the current row alone, even when several are selected. With three rows, moving row 2 down
// gives 3, which is past the end, so nothing happens; the same holds for row 0 moved up.
void AniDialog::MoveSelected(int step) {
    QTreeWidgetItem* item = lstFiles_->currentItem();
    const int row = item ? lstFiles_->indexOfTopLevelItem(item) : -1;
    const int to = row + step;
    if (row < 0 || to < 0 || to >= lstFiles_->topLevelItemCount()) return;
    // The row is taken out before it is inserted, so the target counts in the shortened list: B in
    // A B C moved down leaves A C, and inserting at 2 gives A C B. Taking an item does not delete
    // it.
    lstFiles_->insertTopLevelItem(to, lstFiles_->takeTopLevelItem(row));
    // Taking the row out loses its place as the current item. Setting it again lets repeated
    // presses go on moving the same frame.
    lstFiles_->setCurrentItem(item);
    UpdatePlayer();
}

void AniDialog::OpenAnimatedCursor() {
    const QString path =
        prompter_.ShowOpenDialog(this, FileFilterText({{"Animated cursors (*.ani)", "*.ani"}}),
                                 QStringLiteral("Open Animated Cursor"));
    if (!path.isEmpty()) OpenFile(path);
}

// Reads the file and asks the question before it touches anything, so a failed read or a No leaves
// the list, the texts and the player as they were.
bool AniDialog::OpenFile(const QString& path) {
    AnimatedCursorFile file;
    const AniResult read = ReadAnimatedCursor(QFile::encodeName(path).toStdString(), file);
    if (!read) {
        prompter_.ShowMessage(this,
                              QStringLiteral("The animated cursor could not be opened:\n%1\n\n%2")
                                  .arg(path, QString::fromLocal8Bit(read.reason)),
                              MessageIcon::Error, MessageButtons::Ok);
        return false;
    }
    if (lstFiles_->topLevelItemCount() > 0) {
        const MessageAnswer answer =
            prompter_.ShowMessage(this,
                                  QStringLiteral("Replace the frames in the list with those of %1?")
                                      .arg(QFileInfo(path).fileName()),
                                  MessageIcon::Question, MessageButtons::YesNo);
        if (answer != MessageAnswer::Yes) return false;
    }
    // Puts the player back on its first step; SetFrames alone would go on from the old step within
    // the new frames.
    picPlay_->Stop();
    lstFiles_->clear();
    // Each frame's bytes, and its picture, are shared by every step that
    // shows it: decoded once however often the sequence repeats it.
    std::vector<QByteArray> frames;
    std::vector<IconReadResult> pictures;
    // Fills both vectors in the order of file.frames, so that step.frame can index either one.
    for (const auto& frame : file.frames) {
        frames.emplace_back(reinterpret_cast<const char*>(frame.data()),
                            static_cast<qsizetype>(frame.size()));
        pictures.push_back(DecodeIconFile(frame));
    }
    const QString name = QFileInfo(path).fileName();
    const QString full = QFileInfo(path).absoluteFilePath();
    for (std::size_t i = 0; i < file.steps.size(); ++i) {
        const AniStep& step = file.steps[i];
        // Frames count from 0 in the file and from 1 in the text. Steps that use frames 0, 1, 0
        // make three rows, ending in frame 1, frame 2 and frame 1.
        const QString frameText = QStringLiteral(", frame %1").arg(step.frame + 1);
        AddFrame(name + frameText, full + frameText, frames[step.frame], step.rate,
                 &pictures[step.frame]);
    }
    texts_ = {file.title, file.author};
    ShowTexts();
    // The box shows the interval when every frame has the same one.
    const std::vector<std::uint32_t> rates = Rates();
    if (std::all_of(rates.begin(), rates.end(), [&](std::uint32_t r) { return r == rates[0]; })) {
        txtInterval_->setText(QString::number(IntervalForRate(rates[0])));
    }
    // setText above fires textChanged, which marks the box as edited. Left set, the flag would
    // make leaving the box write this value to the frames. An edit typed before the file was
    // opened is dropped here too.
    intervalPending_ = false;
    UpdatePlayer();
    return true;
}

bool AniDialog::ApplyInterval() {
    // Cleared even when the text proves invalid, so the message does not come again until the text
    // is changed.
    intervalPending_ = false;
    const auto rate = DisplayRateForText(txtInterval_->text().toStdString());
    if (!rate) {
        prompter_.ShowMessage(this, QStringLiteral("Invalid interval"), MessageIcon::Error,
                              MessageButtons::Ok);
        return false;
    }
    QList<QTreeWidgetItem*> items = lstFiles_->selectedItems();
    // No selection means the whole list; with an empty list the loop does nothing and the call
    // still succeeds.
    if (items.isEmpty()) {
        for (int i = 0; i < lstFiles_->topLevelItemCount(); ++i)
            items.append(lstFiles_->topLevelItem(i));
    }
    for (QTreeWidgetItem* item : items) SetRate(item, *rate);
    UpdatePlayer();
    return true;
}

void AniDialog::ShowSelectionInterval() {
    // A value typed but not yet applied is not overwritten by a change of selection.
    if (intervalPending_) return;
    const QList<QTreeWidgetItem*> items = lstFiles_->selectedItems();
    if (items.isEmpty()) return;
    const QVariant rate = items.first()->data(0, kRateRole);
    for (const QTreeWidgetItem* item : items) {
        // Rows with different rates have no common value to show, so the box keeps its text: rates
        // 6 and 6 are shown, 6 and 12 are not.
        if (item->data(0, kRateRole) != rate) return;
    }
    txtInterval_->setText(QString::number(IntervalForRate(rate.toUInt())));
    // Undoes the mark that setText has just set through textChanged; the text came from the rows
    // and need not go back to them.
    intervalPending_ = false;
}

void AniDialog::ShowTexts() {
    // Tells a missing text from an empty one: the first shows as (none), the second as nothing
    // after the caption.
    auto shown = [](const std::optional<std::string>& text) {
        return text ? QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size()))
                    : QStringLiteral("(none)");
    };
    lblTitle_->setText(QStringLiteral("Title: ") + shown(texts_.title));
    lblAuthor_->setText(QStringLiteral("Author: ") + shown(texts_.author));
}

// Rebuilds the player's whole frame list from the rows. Called after rows are added, removed,
// moved or given a new rate, as the player holds its own list.
void AniDialog::UpdatePlayer() {
    QList<AniPreview::Frame> frames;
    for (int i = 0; i < lstFiles_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstFiles_->topLevelItem(i);
        // The interval is capped at 1 << 30, or 1073741824 ms, before it becomes an int. A rate of
        // 4294967295 sixtieths is about 71.6 billion ms, which an int cannot hold.
        frames.append({item->data(0, kPictureRole).value<QImage>(),
                       item->data(0, kHotspotRole).toPoint(), item->data(0, kCursorRole).toBool(),
                       static_cast<int>(std::min<std::uint64_t>(
                           IntervalForRate(item->data(0, kRateRole).toUInt()), 1 << 30))});
    }
    picPlay_->SetFrames(frames);
}

bool AniDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the interval box sets the interval; it does not create the file.
    if (watched == txtInterval_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplyInterval();
            // Swallows the key even when the interval was invalid. Passed on, it would reach the
            // dialog and press the default button, Create ANI.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AniDialog::Preview(const QString& path) {
    const QImage picture = PictureOf(ReadIconFile(QFile::encodeName(path).toStdString()));
    if (!picture.isNull()) picPrev_->SetPicture(picture);
}

void AniDialog::CreateAnimatedCursor() {
    // An edit of the interval box not yet taken is taken now.
    if (intervalPending_ && !ApplyInterval()) return;
    // Checked before the save dialog, so the user is not asked for a name when there is nothing to
    // write.
    if (lstFiles_->topLevelItemCount() == 0) {
        prompter_.ShowMessage(this, QStringLiteral("Please, select some files !"),
                              MessageIcon::Warning, MessageButtons::Ok);
        return;
    }
    const QString filter = FileFilterText({{"Animated cursors (*.ani)", "*.ani"}});
    const QString output = prompter_.ShowSaveDialog(
        this, filter, QStringLiteral("Save Animated Cursor"), QStringLiteral("ani"));
    if (output.isEmpty()) return;

    // Frames from files are read now, each checked; those read from an
    // animated cursor are written back as they were.
    std::vector<AniFrameSource> frames(static_cast<std::size_t>(lstFiles_->topLevelItemCount()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QTreeWidgetItem* item = lstFiles_->topLevelItem(static_cast<int>(i));
        const QByteArray held = item->data(0, kBytesRole).toByteArray();
        // Tests the bytes and not the path, because a frame held in memory has an empty
        // kSourceRole.
        if (held.isNull()) {
            frames[i].path = QFile::encodeName(item->data(0, kSourceRole).toString()).toStdString();
        } else {
            // The tooltip's "PATH, frame N" text is a label for the frame and not the name of a
            // file; its content comes from the bytes below.
            frames[i].path = QFile::encodeName(item->toolTip(0)).toStdString();
            const auto bytes = BytesOf(held);
            frames[i].bytes.assign(bytes.begin(), bytes.end());
        }
    }
    BusyPointer busy;
    // The gc:: is needed: inside this method the plain name finds the member function, which hides
    // the core function of the same name.
    const AniResult result =
        gc::CreateAnimatedCursor(frames, Rates(), texts_, QFile::encodeName(output).toStdString());
    // Restored before a message can appear, so that the user does not face it with the busy
    // pointer.
    busy.Restore();
    // Success closes nothing: the dialog stays open with its frames, ready to be changed and saved
    // again.
    if (result) return;
    // result.frame separates a frame that could not be used from a failure to save, and
    // result.path is shown as the item concerned.
    const QString what = result.frame ? QStringLiteral("The frame could not be used:")
                                      : QStringLiteral("The file could not be saved:");
    prompter_.ShowMessage(this,
                          QStringLiteral("%1\n%2\n\n%3")
                              .arg(what, QFile::decodeName(result.path.c_str()),
                                   QString::fromLocal8Bit(result.reason)),
                          MessageIcon::Error, MessageButtons::Ok);
}

}  // namespace gc::ui
