// The File menu's bitmap and PCX exports and its "Create animated cursor"
// entry. The exports ask for the depth in the save dialog of the file
// commands and leave the document's name and Modified alone.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace gc {
class Editor;
}

namespace gc::ui {

class FileCommands;
class Prompter;

class ExportCommands : public QObject {
    Q_OBJECT
  public:
    // window owns the dialogs; files runs the
    // save dialog; prompter asks for the file names.
    ExportCommands(QWidget* window, const Editor& editor, FileCommands& files, Prompter& prompter);

    // Ask for the file name, then export.
    void ExportBitmapCommand();
    void ExportPcxCommand();
    // Shows frmAni modally.
    void CreateAnimatedCursorCommand();
    // Shows frmAni for an animated cursor file dropped on the window, with
    // the file's frames in the list and its folder open in the folder view; a
    // file that cannot be read is reported instead.
    void OpenAnimatedCursor(const QString& path);

    // Ask for the depth in frmSave ("Save Bitmap", "Save PCX"), then write
    // path; false when cancelled or when the write failed (the failure is shown).
    bool ExportBitmap(const QString& path);
    bool ExportPcx(const QString& path);

    // Export image > "X cursor...": frmSave with its hotspot frame, then the
    // file name (no extension: X cursor files have none), then the picture
    // written at nominal sizes 24, 32, 48 and 64. False when cancelled or
    // when the write failed (the failure is shown).
    bool ExportXcursorCommand();

    // Export image > "Icon with several sizes...": frmSizes, then the file
    // name as Save as asks it, then the icon of the chosen sizes. False when
    // cancelled or when the write failed (the failure is shown). The
    // document's name and Modified stay as they are.
    bool ExportSizesCommand();

  private:
    bool Export(const QString& path, bool pcx);

    QWidget* window_;
    const Editor& editor_;
    FileCommands& files_;
    Prompter& prompter_;
};

}  // namespace gc::ui
