// frmAni: binds cursor files, in the order listed, into an animated cursor,
// each frame with its own interval; opens an existing animated cursor to
// change it, and plays the animation in a preview.
#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/export/animated_cursor.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace gc {
struct IconReadResult;
}

namespace gc::ui {

class AniPreview;
class Prompter;
class SavePreview;

class AniDialog : public QDialog {
    Q_OBJECT
  public:
    // startFolder is where the folder view opens; when empty, the folder it
    // showed when it last closed, else the home folder;
    // prompter shows the messages and the open and save dialogs.
    AniDialog(Prompter& prompter, QWidget* owner, const QString& startFolder = {});

    // Every file selected in the folder view (no folders), in the order shown.
    QStringList SelectedFiles() const;
    // The frame list, in order: the full path of each frame's file, or
    // "PATH, frame N" for a frame read from an animated cursor.
    QStringList Frames() const;
    // Each frame's rate, in sixtieths of a second.
    std::vector<std::uint32_t> Rates() const;

    // The buttons' actions.
    void AddSelected();
    void DeleteSelected();
    void MoveSelected(int step);  // -1 up, +1 down
    void CreateAnimatedCursor();
    void OpenAnimatedCursor();
    // Adds files as frames at the end of the list, in order; an animated
    // cursor among them is opened as Open... opens one.
    void AddFiles(const QStringList& paths);
    // Replaces the list with the frames of the animated cursor at path, and
    // takes its title and author. False, with the reason shown, when it
    // cannot be read.
    bool OpenFile(const QString& path);
    // Gives the interval box's value to the selected frames, or to every
    // frame when none is selected; "Invalid interval" and false when it is
    // not a valid interval. What Enter and leaving the box do.
    bool ApplyInterval();

    // Draws path into the preview when the core reader decodes it; otherwise
    // the preview stays as it was.
    void Preview(const QString& path);

    QTreeView* FileView() const { return fleFile_; }
    QFileSystemModel* FileModel() const { return model_; }
    QTreeWidget* FrameList() const { return lstFiles_; }
    QLineEdit* IntervalText() const { return txtInterval_; }
    SavePreview* PreviewBox() const { return picPrev_; }
    AniPreview* Player() const { return picPlay_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A row for a frame file at source, or for bytes held in memory; decoded
    // is the frame's picture when already read.
    QTreeWidgetItem* AddFrame(const QString& name, const QString& source, const QByteArray& bytes,
                              std::uint32_t rate, const IconReadResult* decoded = nullptr);
    void SetRate(QTreeWidgetItem* item, std::uint32_t rate);
    void ShowTexts();
    void ShowSelectionInterval();
    void UpdatePlayer();
    // The rate new frames take: the interval box's, else 10 ms.
    std::uint32_t NewFrameRate() const;

    Prompter& prompter_;
    AniTexts texts_;
    bool intervalPending_ = false;
    QFileSystemModel* model_;
    QTreeView* fleFile_;
    SavePreview* picPrev_;
    QPushButton* cmdAdd_;
    QPushButton* cmdDelete_;
    QPushButton* cmdUp_;
    QPushButton* cmdDown_;
    QTreeWidget* lstFiles_;
    AniPreview* picPlay_;
    QPushButton* cmdPlay_;
    QPushButton* cmdStop_;
    QLabel* lblTitle_;
    QLabel* lblAuthor_;
    QLabel* label1_;
    QLineEdit* txtInterval_;
    QLabel* label2_;
    QPushButton* cmdOpen_;
    QPushButton* cmdCreate_;
    QPushButton* cmdCancel_;
};

}  // namespace gc::ui
