// frmAni: binds existing cursor files, in the order listed, into an animated
// cursor with one interval between frames.
#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

namespace gc::ui {

class Prompter;
class SavePreview;

class AniDialog : public QDialog {
    Q_OBJECT
  public:
    // startFolder is where the folder view opens; when empty, the folder it
    // showed when it last closed, else the home folder;
    // prompter shows the messages and the save dialog.
    AniDialog(Prompter& prompter, QWidget* owner, const QString& startFolder = {});

    // The full path of the file selected in the folder view; empty when none
    // or when a folder is selected.
    QString SelectedFile() const;
    // The frame list, in order.
    QStringList Frames() const;

    // The buttons' actions.
    void AddSelected();
    void DeleteSelected();
    void MoveSelected(int step);  // -1 up, +1 down
    void CreateAnimatedCursor();

    // Draws path into the preview when the core reader decodes it; otherwise
    // the preview stays as it was.
    void Preview(const QString& path);

    QTreeView* FileView() const { return fleFile_; }
    QFileSystemModel* FileModel() const { return model_; }
    QListWidget* FrameList() const { return lstFiles_; }
    QLineEdit* IntervalText() const { return txtInterval_; }
    SavePreview* PreviewBox() const { return picPrev_; }

  private:
    Prompter& prompter_;
    QFileSystemModel* model_;
    QTreeView* fleFile_;
    SavePreview* picPrev_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDelete_;
    QPushButton* cmdUp_;
    QPushButton* cmdDown_;
    QListWidget* lstFiles_;
    QLabel* label1_;
    QLineEdit* txtInterval_;
    QLabel* label2_;
    QPushButton* cmdCreate_;
    QPushButton* cmdCancel_;
};

}  // namespace gc::ui
