/*
 * Shows a folder's place in the tree as a flat list. SetFolder walks up from the folder to the
 * root, then adds that chain from the root down and the subfolders one level deeper. Each item
 * carries its path and level, which the delegate turns into an indent and PathAt and LevelAt read
 * back. A click or activation only emits folderChosen; the list changes when SetFolder is called.
 */
#include "ui/accessories/folder_list.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QStyledItemDelegate>

namespace gc::ui {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// Draws each entry moved right by its level.
class IndentDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The option is const, so a copy is moved. Only the left edge shifts; the right one stays,
        // and long names are elided inside the narrower rectangle.
        QStyleOptionViewItem moved(option);
        moved.rect.setLeft(option.rect.left() + Indent(index));
        QStyledItemDelegate::paint(painter, moved, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
    }

  private:
    static int Indent(const QModelIndex& index) {
        return FolderList::kIndent * index.data(kLevelRole).toInt();
    }
};

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    setIconSize(QSize(14, 14));
    setUniformItemSizes(false);
    setTextElideMode(Qt::ElideRight);
    // The path is read into its own string before the signal goes out, so a handler may call
    // SetFolder, which deletes the item.
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit folderChosen(item->data(kPathRole).toString()); });
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit folderChosen(item->data(kPathRole).toString()); });
}

void FolderList::SetFolder(const QString& folder) {
    folder_ = QDir::cleanPath(QDir(folder).absolutePath());
    clear();
    QStringList chain;
    // For /a/b the chain becomes /, /a, /a/b at levels 0, 1 and 2, and the subfolders get level 3.
    // A failing cdUp also ends the walk.
    for (QDir at(folder_);;) {
        chain.prepend(at.absolutePath());
        if (at.isRoot() || !at.cdUp()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString& path, int level, const QIcon& icon) {
        // A root has no file name, so its whole path is shown instead.
        const QString name = QFileInfo(path).fileName();
        auto* item =
            new QListWidgetItem(icon, name.isEmpty() ? QDir::toNativeSeparators(path) : name, this);
        item->setData(kPathRole, path);
        item->setData(kLevelRole, level);
        item->setToolTip(QDir::toNativeSeparators(path));
        return item;
    };
    QListWidgetItem* current = nullptr;
    for (int level = 0; level < chain.size(); ++level) current = add(chain[level], level, open);
    const QFileInfoList subfolders = QDir(folder_).entryInfoList(
        QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders)
        add(sub.absoluteFilePath(), static_cast<int>(chain.size()), closed);
    setCurrentItem(current);
    scrollToItem(current);
}

QString FolderList::PathAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(kPathRole).toString() : QString();
}

int FolderList::LevelAt(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->data(kLevelRole).toInt() : -1;
}

}  // namespace gc::ui
