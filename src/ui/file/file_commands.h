// The document side of the main window: the File menu's New, Open, Save,
// Save as and recent entries, the save question that guards every command
// that would discard the picture, the icon save and the cursor export, and the
// recent-files list kept between runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>

#include "core/iconfile/icon_sizes.h"
#include "core/io/file_writer.h"
#include "ui/file/save_dialog.h"

class QAction;
class QWidget;

namespace gc {
class Editor;
}

namespace gc::ui {

class EditPath;
class Prompter;

class FileCommands : public QObject {
    Q_OBJECT
  public:
    static constexpr int kGoOn = 0;
    static constexpr int kAbandon = 255;

    // window owns the dialogs; a new, opened or imported picture replaces
    // editor's document through edits; prompter asks the questions.
    FileCommands(QWidget* window, EditPath& edits, Editor& editor, Prompter& prompter);
    ~FileCommands() override;

    void New();
    void Open();
    // Opens path as Open does once a file is chosen: after the save question.
    void OpenFile(const QString& path);
    void Save();
    void SaveAs();
    // Recent entry k, 1 to 4.
    void OpenRecent(int k);
    void ExportCursorCommand();
    // File menu item 6, after the save question: frmImport puts the squeezed
    // rectangle on the Canvas and marks the picture changed (no one-step
    // snapshot; a step of the history when it is on).
    void ImportPicture();
    // The same with path's picture loaded in frmImport; a picture that cannot
    // be read is reported and frmImport is not shown.
    void ImportPicture(const QString& path);
    // Opens path (an icon or cursor file) in place of the document, without
    // the save question.
    bool LoadFile(const QString& path);

    // kGoOn or kAbandon. Asks "Do you want to save changes ?" when Modified; a
    // save that is cancelled or fails abandons.
    int PromptSaveChanges();

    enum class SaveResult { Saved, Cancelled, Failed };
    // Asks for depth and method in frmSave, then writes path. Only a write that
    // succeeded sets CurrentFileName (an icon from then on) and clears
    // Modified; a failure is shown.
    SaveResult SaveIcon(const QString& path);
    // Save and the save question's Yes with a current file: an icon, or a
    // cursor when the file opened last was one (the hotspot frame then shows
    // the cursor's hotspot, and a save keeps the hotspot chosen). An X cursor
    // file is never written over: the name of a cursor to write is asked for,
    // NAME.cur beside it proposed, and that cursor is the current file then.
    SaveResult SaveCurrentFile();
    // Asks for depth, method and hotspot, then writes a cursor file to path.
    SaveResult ExportCursor(const QString& path);

    // The four recent entries of the File menu, and writing the recent list
    // into them (as the menu drops down).
    void SetRecentItems(const std::array<QAction*, 4>& items) { recentItems_ = items; }
    void UpdateRecentMenu();

    // Start-up and shut-down: the recent list from and to the settings store.
    void LoadRecentFiles();
    void SaveRecentFiles();

    // The save dialog, created on first use (and again after the user closed
    // it with its close box).
    SaveDialog& Dialog();
    // Shows frmSave as request asks and returns the user's choice.
    SaveDialogResult RunSaveDialog(const SaveRequest& request);

    // "The file could not be saved:" with the path and the reason (naming the
    // folder when the folder is the cause), stop icon.
    void ShowSaveFailure(const QString& path, const WriteResult& written);

  private:
    QString AskIconName();
    SaveResult SaveCursor(const QString& path);
    // The document's other sizes as the save dialog names them; empty for none.
    QString OtherSizesText() const;
    // Writes the document to path as chosen: its other images kept when the
    // keep box was left checked, else the one image (and the document forgets
    // the others once that is written); a cursor with hotspot. A failure is
    // shown.
    WriteResult WriteDocument(const QString& path, const SaveDialogResult& choice,
                              const std::optional<FileHotspot>& hotspot);
    SaveResult SaveXcursorAsCursor(const QString& xcursorPath);
    // frmSave for a cursor, then the write; a failure is shown. An empty
    // reason in a failed result means the user cancelled.
    WriteResult WriteCursor(const QString& path);

    QWidget* window_;
    EditPath& edits_;
    Prompter& prompter_;
    Editor& editor_;
    QPointer<SaveDialog> dialog_;
    std::array<QAction*, 4> recentItems_{};
};

// The editor's byte-string paths and Qt's file names.
QString FromEditorPath(const std::string& path);
std::string ToEditorPath(const QString& path);

}  // namespace gc::ui
