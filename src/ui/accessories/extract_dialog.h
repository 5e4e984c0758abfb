// frmExtract: browse to any file, see the icons it carries in a grid three
// wide, pick one and put it on the Canvas.
#pragma once

#include <QDialog>
#include <QImage>
#include <optional>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/resources/icon_source.h"
#include "ui/accessories/cell_decoder.h"

class QComboBox;
class QFileSystemModel;
class QListView;
class QPushButton;
class QScrollBar;

namespace gc::ui {

class EditPath;
class FileCommands;
class FolderList;
class IconGrid;
class Prompter;

// File > Extract from file: the save question, then frmExtract owned by
// window with prompter; the chosen icon replaces the Canvas as an unchanged
// picture.
void ExtractFromFile(QWidget* window, FileCommands& files, EditPath& edits, Prompter& prompter);

class ExtractDialog : public QDialog {
    Q_OBJECT
  public:
    // startFolder is the folder shown first; when empty, the folder shown when
    // the window last closed, else the home folder;
    // prompter shows the messages.
    ExtractDialog(Prompter& prompter, QWidget* owner, const QString& startFolder = {});
    ~ExtractDialog() override;

    // Click of a file in fleFile: fills the grid with the icons of path. The
    // cells are decoded off the window's thread and appear as they are
    // ready; one not decoded yet is drawn empty.
    void ShowFile(const QString& path);
    // The pointer at (x, y) in grid pixels chooses a cell (left button held
    // or released there).
    void SelectAt(int x, int y);
    // cmdExtract: the chosen icon into Result() and the window closed (a cell
    // not decoded yet is taken when it is); a file that gives nothing says so
    // and the window stays.
    void Extract();

    // How many cells of the file shown are decoded; for tests, holding the
    // decoding back shows the window before any is.
    int CellsDecoded() const { return cellsDecoded_; }
    void HoldDecoding(bool held) { decoder_->Hold(held); }

    const std::optional<Canvas>& Result() const { return result_; }
    int IconCount() const { return iconCount_; }
    int SelectedIcon() const { return selectedIcon_; }
    QRect SelectionRect() const { return selectionRect_; }
    QScrollBar* ScrollBar() const { return scrPreview_; }
    IconGrid* Grid() const { return picIcons_; }
    QListView* FileList() const { return fleFile_; }
    FolderList* Folders() const { return drDir_; }

  private:
    friend class IconGrid;
    // The cell picture of icon index, or a null image while it is decoded or
    // when it has none; asks for the icons first..last to be decoded next.
    const QImage& Cell(int index);
    void Want(int first, int last);
    // The icon the system associates with path, as the Canvas shows it.
    static std::optional<Canvas> AssociatedCanvas(const QString& path);
    void ShowFolder(const QString& folder);

    Prompter& prompter_;
    QString folder_;
    QString path_;
    std::shared_ptr<const IconSource> source_;
    std::vector<std::optional<DecodedCell>> cells_;
    int cellsDecoded_ = 0;
    CellDecoder* decoder_;
    int iconCount_ = 0;
    int selectedIcon_ = 0;
    QRect selectionRect_;
    bool noIcons_ = false;
    std::optional<Canvas> result_;

    QComboBox* drvDrive_;
    FolderList* drDir_;
    QFileSystemModel* fileModel_ = nullptr;
    QListView* fleFile_;
    IconGrid* picIcons_;
    QScrollBar* scrPreview_;
    QPushButton* cmdExtract_;
    QPushButton* cmdCancel_;
};

// picIcons: the cells, 32 by 32 each, three to a row; only the rows in view
// are drawn, and an icon is decoded the first time its row is.
class IconGrid : public QWidget {
    Q_OBJECT
  public:
    IconGrid(ExtractDialog& dialog, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ExtractDialog& dialog_;
};

}  // namespace gc::ui
