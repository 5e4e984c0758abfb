// drDir: the folder list of the extraction window. It shows the chain of
// folders from the root down to the current one and the current folder's
// subfolders below it, each level indented a few pixels, so that names stay
// readable in a narrow list; each entry's tooltip is its full path.
#pragma once

#include <QListWidget>

namespace gc::ui {

class FolderList : public QListWidget {
    Q_OBJECT
  public:
    // Pixels each level is indented by.
    static constexpr int kIndent = 6;

    explicit FolderList(QWidget* parent = nullptr);

    // Lists the chain to folder (an absolute path) and its subfolders, with
    // folder itself current.
    void SetFolder(const QString& folder);
    QString Folder() const { return folder_; }

    // The path and the level (0 for the root) of row.
    QString PathAt(int row) const;
    int LevelAt(int row) const;

  signals:
    // The user clicked or activated a folder's entry.
    void folderChosen(const QString& path);

  private:
    QString folder_;
};

}  // namespace gc::ui
