/*
 * Runs the export commands: it asks for the file name and options, writes the canvas, and reports
 * failures. The canvas is read from the editor when the file is written. Bitmap and PCX share one
 * routine, while the animated cursor work is left to AniDialog. A cancelled dialog ends a command
 * without a message.
 */
#include "ui/export/export_commands.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include "core/canvas/editor.h"
#include "core/export/bitmap_export.h"
#include "core/export/pcx_export.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/icon_writer.h"
#include "core/xcursor/xcursor_build.h"
#include "ui/export/ani_dialog.h"
#include "ui/export/sizes_dialog.h"
#include "ui/file/file_commands.h"
#include "ui/file/save_dialog.h"
#include "ui/platform/busy_pointer.h"
#include "ui/platform/file_filter.h"
#include "ui/platform/prompter.h"

namespace gc::ui {

namespace {}  // namespace

ExportCommands::ExportCommands(QWidget* window, const Editor& editor, FileCommands& files,
                               Prompter& prompter)
    : QObject(window), window_(window), editor_(editor), files_(files), prompter_(prompter) {
    setObjectName(QStringLiteral("exportCommands"));
}

// Asks for the path first; Export then asks for the colour depth, so cancelling either dialog
// writes nothing.
void ExportCommands::ExportBitmapCommand() {
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"Bitmap file (*.bmp)", "*.bmp"}}),
                                 QStringLiteral("Save Bitmap..."), QStringLiteral("bmp"));
    if (!path.isEmpty()) ExportBitmap(path);
}

void ExportCommands::ExportPcxCommand() {
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"PCX file (*.pcx)", "*.pcx"}}),
                                 QStringLiteral("Save PCX..."), QStringLiteral("pcx"));
    if (!path.isEmpty()) ExportPcx(path);
}

void ExportCommands::CreateAnimatedCursorCommand() {
    AniDialog dialog(prompter_, window_);
    dialog.exec();
}

void ExportCommands::OpenAnimatedCursor(const QString& path) {
    AniDialog dialog(prompter_, window_, QFileInfo(path).absolutePath());
    // The dialog is shown only when the file was read; on failure OpenFile has already given the
    // reason. Its list is still empty here, so no question about replacing frames comes up.
    if (dialog.OpenFile(path)) dialog.exec();
}

bool ExportCommands::ExportXcursorCommand() {
    // The hotspot is chosen before the file name, the reverse of the bitmap and PCX order.
    const SaveDialogResult choice = files_.RunSaveDialog({QStringLiteral("Save Cursor"), true});
    if (choice.Cancelled()) return false;
    const int hotX = choice.HotspotX, hotY = choice.HotspotY;
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"X cursor files (*)", "*"}}),
                                 QStringLiteral("Save X cursor..."), QString());
    if (path.isEmpty()) return false;
    BusyPointer busy;
    const WriteResult written = WriteFileSafely(
        ToEditorPath(path), BuildXcursorFileOfCanvas(editor_.document.canvas, hotX, hotY));
    // The pointer is restored before a failure message can appear.
    busy.Restore();
    if (!written) files_.ShowSaveFailure(path, written);
    return written.ok;
}

bool ExportCommands::ExportSizesCommand() {
    SizesDialog dialog(editor_, window_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QString path =
        prompter_.ShowSaveDialog(window_, FileFilterText({{"Ico File (*.ico)", "*.ico"}}),
                                 QStringLiteral("Save Icon ..."), QStringLiteral("ico"));
    if (path.isEmpty()) return false;
    BusyPointer busy;
    // The dialog has closed but still exists as a local object, so its sizes and depth can be read
    // here.
    const WriteResult written =
        SaveSizesFile(editor_.document.canvas, ToEditorPath(path), dialog.Sizes(), dialog.Depth(),
                      PaletteNone, std::nullopt);
    busy.Restore();
    if (!written) files_.ShowSaveFailure(path, written);
    return written.ok;
}

bool ExportCommands::ExportBitmap(const QString& path) { return Export(path, false); }

bool ExportCommands::ExportPcx(const QString& path) { return Export(path, true); }

// Returns false both for a cancelled dialog and for a failed write; the user sees a message just
// for the second.
bool ExportCommands::Export(const QString& path, bool pcx) {
    const QString caption = pcx ? QStringLiteral("Save PCX") : QStringLiteral("Save Bitmap");
    const SaveDialogResult choice = files_.RunSaveDialog({caption, false});
    if (choice.Cancelled()) return false;
    const int depth = choice.BitCnt;
    const Canvas& canvas = editor_.document.canvas;
    BusyPointer busy;
    const WriteResult written = pcx ? WritePcxFile(canvas, ToEditorPath(path), depth)
                                    : WriteBitmapFile(canvas, ToEditorPath(path), depth);
    busy.Restore();
    if (!written) files_.ShowSaveFailure(path, written);
    return written.ok;
}

}  // namespace gc::ui
