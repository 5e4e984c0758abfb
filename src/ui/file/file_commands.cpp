/*
 * Carries out the commands that replace, load or save the document. Commands that would discard
 * the picture first go through PromptSaveChanges and stop on kAbandon; New and the import then
 * change the document through EditPath, and opening goes through LoadIconFile. Saves run the
 * shared save dialog, write the file, and touch the document's name, hotspot and Modified only
 * once the write has succeeded. Exporting a cursor uses the same dialog but leaves the document as
 * it is.
 */
#include "ui/file/file_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWidget>

#include "core/canvas/editor.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "core/recent/recent.h"
#include "ui/edit/edit_path.h"
#include "ui/file/icon_loader.h"
#include "ui/file/import_dialog.h"
#include "ui/file/save_dialog.h"
#include "ui/file/window_title.h"
#include "ui/platform/busy_pointer.h"
#include "ui/platform/file_filter.h"
#include "ui/platform/prompter.h"
#include "ui/platform/registry.h"

namespace gc::ui {

namespace {}  // namespace

// The editor keeps paths as the bytes the file system uses, and Qt works with QString. Convert
// with this pair at each crossing, so that names outside ASCII still lead to the same file.
QString FromEditorPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToEditorPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

FileCommands::FileCommands(QWidget* window, EditPath& edits, Editor& editor, Prompter& prompter)
    : QObject(window), window_(window), edits_(edits), prompter_(prompter), editor_(editor) {
    setObjectName(QStringLiteral("fileCommands"));
    // The file dialogs start in the current file's folder.
    if (FileDialogFolders* folders = prompter_.DialogFolders()) {
        // The function reads the name each time it is called, so the folder follows later opens
        // and saves without being set again.
        folders->SetCurrentFileSource(
            this, [this] { return FromEditorPath(editor_.document.CurrentFileName); });
    }
}

FileCommands::~FileCommands() {
    // The registered function captures this, so it is replaced by an empty one before the object
    // goes away.
    if (FileDialogFolders* folders = prompter_.DialogFolders())
        folders->SetCurrentFileSource(this, {});
    // The pointer is a QPointer: if the dialog has already been destroyed, it is null here and the
    // delete does nothing.
    delete dialog_.data();
}

SaveDialog& FileCommands::Dialog() {
    if (!dialog_) dialog_ = new SaveDialog(editor_.document, prompter_, window_);
    return *dialog_;
}

SaveDialogResult FileCommands::RunSaveDialog(const SaveRequest& request) {
    const SaveDialogResult result = Dialog().Run(request);
    // A dialog ended in another way is kept and reused by the next save. The pointer is cleared
    // before deleteLater, so Dialog() builds a new one even if the old one is still waiting for
    // the event loop to delete it.
    if (dialog_->ClosedByUser()) {
        // Closed with its close box (a cancel): destroyed, so that the next use
        // starts from the load defaults.
        SaveDialog* closed = dialog_.data();
        dialog_.clear();
        closed->deleteLater();
    }
    return result;
}

QString FileCommands::OtherSizesText() const {
    return QString::fromStdString(DistinctSizesText(editor_.document.OtherImages));
}

WriteResult FileCommands::WriteDocument(const QString& path, const SaveDialogResult& choice,
                                        const std::optional<FileHotspot>& hotspot) {
    Document& document = editor_.document;
    BusyPointer busy;
    // Keeping the other sizes comes first and covers icons and cursors alike, since it is handed
    // the optional hotspot. Without them, the presence of a hotspot alone decides between a cursor
    // and an icon file.
    const WriteResult written =
        choice.KeepOtherSizes ? SaveIconFileKeeping(document.canvas, ToEditorPath(path),
                                                    choice.BitCnt, choice.SaveChoice, hotspot,
                                                    document.OtherImages, document.OtherImagesAt)
        : hotspot
            ? SaveCursorFile(document.canvas, ToEditorPath(path), choice.BitCnt, choice.SaveChoice,
                             hotspot->x, hotspot->y)
            : SaveIconFile(document.canvas, ToEditorPath(path), choice.BitCnt, choice.SaveChoice);
    // The pointer goes back to normal before a failure is shown, so the message box does not
    // appear under the busy pointer.
    busy.Restore();
    if (!written) {
        ShowSaveFailure(path, written);
    } else if (!choice.KeepOtherSizes) {
        // The file holds the one image now, and so does the document.
        document.OtherImages.clear();
        document.OtherImagesAt = 0;
    }
    return written;
}

void FileCommands::New() {
    if (PromptSaveChanges() == kAbandon) return;
    edits_.Replace(
        [](Document& document) {
            raster::FillRect(document.canvas, kWholeCanvas, TransparentKey);
            document.OtherImages.clear();
            return true;
        },
        ModifiedAfter::Kept);
}

void FileCommands::ImportPicture() { ImportPicture(QString()); }

void FileCommands::ImportPicture(const QString& path) {
    if (PromptSaveChanges() == kAbandon) return;
    ImportDialog dialog(prompter_, window_);
    // The picture is loaded before the dialog is shown, so one that cannot be read ends the
    // command here. An empty path opens the dialog with no picture loaded.
    if (!path.isEmpty() && !dialog.LoadPicture(path)) return;
    if (dialog.exec() != QDialog::Accepted || !dialog.Result()) return;
    // A reference into the dialog, which lives until the end of this method; the function below
    // copies the canvas into the document.
    const Canvas& result = *dialog.Result();
    edits_.Replace(
        [&result](Document& document) {
            document.canvas = result;
            document.OtherImages.clear();
            return true;
        },
        ModifiedAfter::Set);
}

void FileCommands::Open() {
    if (PromptSaveChanges() == kAbandon) return;
    const QString path = prompter_.ShowOpenDialog(
        window_,
        FileFilterText({{"Icon Files (*.ico; *.cur)", "*.ico;*.cur"}, {"All files (*.*)", "*.*"}}),
        QStringLiteral("Glyphcrafter") + QStringLiteral(" - Open an Icon"));
    // The path is empty when the dialog was cancelled.
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    LoadFile(path);
}

bool FileCommands::LoadFile(const QString& path) {
    return LoadIconFile(edits_, editor_.RecentFiles, prompter_, window_, path);
}

// The save question belongs to the callers: LoadFile replaces the document without asking, so any
// new route to it that could discard changes must ask first, as here.
void FileCommands::OpenFile(const QString& path) {
    if (PromptSaveChanges() == kAbandon) return;
    LoadFile(path);
}

QString FileCommands::AskIconName() {
    return prompter_.ShowSaveDialog(window_, FileFilterText({{"Ico File (*.ico)", "*.ico"}}),
                                    QStringLiteral("Save Icon ..."), QStringLiteral("ico"));
}

void FileCommands::Save() {
    if (!editor_.document.CurrentFileName.empty()) {
        SaveCurrentFile();
        return;
    }
    SaveAs();
}

FileCommands::SaveResult FileCommands::SaveCurrentFile() {
    const QString path = FromEditorPath(editor_.document.CurrentFileName);
    // Tested before the cursor flag, so that an X cursor file goes to the method that asks for a
    // new name and is not overwritten by SaveCursor.
    if (editor_.document.CurrentFileIsXcursor) return SaveXcursorAsCursor(path);
    return editor_.document.CurrentFileIsCursor ? SaveCursor(path) : SaveIcon(path);
}

FileCommands::SaveResult FileCommands::SaveXcursorAsCursor(const QString& xcursorPath) {
    const QFileInfo xcursor(xcursorPath);
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"Cursor file (*.cur)", "*.cur"}}),
                                 QStringLiteral("Save Cursor..."), QStringLiteral("cur"),
                                 xcursor.completeBaseName() + QStringLiteral(".cur"));
    if (path.isEmpty()) return SaveResult::Cancelled;
    // Compared as files and not as strings, so a different spelling of the same location is
    // refused too. The refusal counts as cancelled, which makes a pending save question abandon
    // its command.
    if (QFileInfo(path) == xcursor) {
        prompter_.ShowMessage(window_,
                              QStringLiteral("%1 is an X cursor file; it is not written over.\n"
                                             "Save the cursor under another name.")
                                  .arg(path),
                              MessageIcon::Warning, MessageButtons::Ok);
        return SaveResult::Cancelled;
    }
    // SaveCursor leaves the file name alone, so the new name is recorded here, and only after a
    // successful write. A cancelled or failed save leaves the X cursor file as the current one.
    const SaveResult result = SaveCursor(path);
    if (result != SaveResult::Saved) return result;
    editor_.document.CurrentFileName = ToEditorPath(path);
    editor_.document.CurrentFileIsXcursor = false;
    // The title names the cursor now being edited, not the X cursor file.
    if (window_) ShowDocumentTitle(*window_, editor_.document);
    AddRecentFile(editor_, editor_.document.CurrentFileName);
    return result;
}

void FileCommands::SaveAs() {
    const QString path = AskIconName();
    if (path.isEmpty()) return;
    // SaveIcon makes path the current file but does not touch the recent list; its callers add the
    // entry once the save has succeeded.
    if (SaveIcon(path) == SaveResult::Saved) AddRecentFile(editor_, ToEditorPath(path));
}

void FileCommands::OpenRecent(int k) {
    // Entries are numbered from 1 as in the menu, while the array starts at 0: k = 4 reads element
    // 3.
    if (k < 1 || k > 4) return;
    const std::string stored = editor_.RecentFiles[static_cast<std::size_t>(k - 1)];
    const QString path = FromEditorPath(stored);
    // Checked before the save question, so that a dead entry does not make the user decide about
    // changes for nothing. A folder fails the test as well, and the entry is removed from the
    // list.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        RemoveRecentFile(editor_, k);
        prompter_.ShowMessage(window_, QStringLiteral("File not found !"), MessageIcon::Error,
                              MessageButtons::Ok);
        return;
    }
    if (PromptSaveChanges() == kAbandon) return;
    LoadFile(path);
}

void FileCommands::ExportCursorCommand() {
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"Cursor file (*.cur)", "*.cur"}}),
                                 QStringLiteral("Save Cursor..."), QStringLiteral("cur"));
    if (path.isEmpty()) return;
    ExportCursor(path);
}

int FileCommands::PromptSaveChanges() {
    if (!editor_.document.Modified) return kGoOn;
    const MessageAnswer answer =
        prompter_.ShowMessage(window_, QStringLiteral("Do you want to save changes ?"),
                              MessageIcon::Question, MessageButtons::YesNoCancel);
    switch (answer) {
        case MessageAnswer::Yes: {
            // With a current file the answer saves to it, which for an X cursor still asks for a
            // new name; a document without one is saved as an icon. Anything but Saved abandons,
            // so a cancelled or failed save does not cost the user the picture.
            if (!editor_.document.CurrentFileName.empty())
                return SaveCurrentFile() == SaveResult::Saved ? kGoOn : kAbandon;
            const QString path = AskIconName();
            if (path.isEmpty()) return kAbandon;
            if (SaveIcon(path) != SaveResult::Saved) return kAbandon;
            AddRecentFile(editor_, ToEditorPath(path));
            return kGoOn;
        }
        // Modified stays set: the changes are given up only if the calling command goes on to
        // replace the document.
        case MessageAnswer::No:
            return kGoOn;
        default:
            return kAbandon;
    }
}

void FileCommands::ShowSaveFailure(const QString& path, const WriteResult& written) {
    QString why = written.reason.empty() ? QStringLiteral("The file could not be written.")
                                         : QString::fromLocal8Bit(written.reason);
    // A folder the user may not write is named as the cause.
    const QString where = FromEditorPath(written.where);
    // For a path of /a/b.ico and a failure located at /a, the text reads "Folder /a: " and the
    // reason. Both values go into one arg call, so a %2 inside a folder name is not taken for a
    // placeholder.
    if (!where.isEmpty() && where != path) why = QStringLiteral("Folder %1: %2").arg(where, why);
    prompter_.ShowMessage(window_,
                          QStringLiteral("The file could not be saved:\n%1\n\n%2").arg(path, why),
                          MessageIcon::Error, MessageButtons::Ok);
}

FileCommands::SaveResult FileCommands::SaveIcon(const QString& path) {
    const SaveDialogResult choice =
        RunSaveDialog({QStringLiteral("Save Icon"), false, std::nullopt, OtherSizesText()});
    if (choice.Cancelled()) return SaveResult::Cancelled;
    if (!WriteDocument(path, choice, std::nullopt)) return SaveResult::Failed;
    // Reached only after the file is written. Clearing both cursor flags makes later saves of this
    // document go to SaveIcon, even if it was opened from a cursor.
    editor_.document.CurrentFileName = ToEditorPath(path);
    editor_.document.CurrentFileIsCursor = false;
    editor_.document.CurrentFileIsXcursor = false;
    editor_.document.MarkClean();
    // The title names the file now being edited.
    if (window_) ShowDocumentTitle(*window_, editor_.document);
    return SaveResult::Saved;
}

FileCommands::SaveResult FileCommands::SaveCursor(const QString& path) {
    Document& document = editor_.document;
    // The dialog starts from the document's own hotspot. The one chosen is stored back after the
    // write, so the next save proposes it again.
    const SaveDialogResult choice =
        RunSaveDialog({QStringLiteral("Save Cursor"), true,
                       QPoint(document.CursorHotspotX, document.CursorHotspotY), OtherSizesText()});
    if (choice.Cancelled()) return SaveResult::Cancelled;
    if (!WriteDocument(path, choice, FileHotspot{choice.HotspotX, choice.HotspotY}))
        return SaveResult::Failed;
    editor_.document.CursorHotspotX = choice.HotspotX;
    editor_.document.CursorHotspotY = choice.HotspotY;
    editor_.document.MarkClean();
    if (window_) ShowDocumentTitle(*window_, editor_.document);
    return SaveResult::Saved;
}

WriteResult FileCommands::WriteCursor(const QString& path) {
    // No other sizes are passed in the request, and the write below takes the canvas alone, so an
    // exported cursor holds one image.
    const SaveDialogResult choice = RunSaveDialog({QStringLiteral("Save Cursor"), true});
    if (choice.Cancelled()) return {};
    BusyPointer busy;
    const WriteResult written =
        SaveCursorFile(editor_.document.canvas, ToEditorPath(path), choice.BitCnt,
                       choice.SaveChoice, choice.HotspotX, choice.HotspotY);
    busy.Restore();
    if (!written) ShowSaveFailure(path, written);
    return written;
}

FileCommands::SaveResult FileCommands::ExportCursor(const QString& path) {
    const WriteResult written = WriteCursor(path);
    if (written.ok) return SaveResult::Saved;
    // Cancelling and failing both come back as not ok; only the reason tells them apart. A writer
    // that failed without giving a reason would be taken for a cancel.
    return written.reason.empty() ? SaveResult::Cancelled : SaveResult::Failed;
}

void FileCommands::UpdateRecentMenu() {
    for (int k = 1; k <= 4; ++k) {
        QAction* action = recentItems_[static_cast<std::size_t>(k - 1)];
        // The items are null until SetRecentItems has been called.
        if (!action) continue;
        const std::string& entry = editor_.RecentFiles[static_cast<std::size_t>(k - 1)];
        // "&&" so that a path with an ampersand shows whole instead of as an access key.
        QString shown = FromEditorPath(entry);
        shown.replace(u'&', QStringLiteral("&&"));
        // Entry 2 holding /tmp/a&b.ico becomes "2. /tmp/a&&b.ico". An empty entry keeps its number
        // but is disabled.
        action->setText(QStringLiteral("%1. %2").arg(k).arg(shown));
        action->setEnabled(!entry.empty());
    }
}

void FileCommands::LoadRecentFiles() {
    RegistryRecentStore store;
    // The gc:: is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the function of the same name.
    gc::LoadRecentFiles(editor_, store);
}

void FileCommands::SaveRecentFiles() {
    RegistryRecentStore store;
    gc::SaveRecentFiles(editor_, store);
}

}  // namespace gc::ui
