/*
 * Carries out the editing commands by checking for a drag first and then handing the work to the
 * edit path. Cut reuses Copy for the clipboard and shares its clearing function with Delete. Paste
 * turns the clipboard's answer into an area and a change function for that area.
 */
#include "ui/edit/edit_commands.h"

#include <QWidget>

#include "core/tools/selection_edits.h"
#include "ui/edit/edit_path.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/prompter.h"
#include "ui/platform/registry.h"

namespace gc::ui {

EditCommands::EditCommands(EditPath& edits, const Document& document, const Selection& selection,
                           Clipboard& clipboard, Prompter& prompter, QWidget* window)
    : QObject(window),
      edits_(edits),
      document_(document),
      selection_(selection),
      clipboard_(clipboard),
      prompter_(prompter),
      window_(window) {
    setObjectName(QStringLiteral("editCommands"));
}

bool EditCommands::Busy() const { return edits_.DragUnderWay(); }

bool KeepHistorySetting() {
    return RegReadString(kEditSettingsKey, kKeepHistoryValue) == QStringLiteral("1");
}

void EditCommands::Undo() {
    if (!Busy()) edits_.Undo();
}

void EditCommands::Redo() {
    if (!Busy()) edits_.Redo();
}

void EditCommands::SetKeepHistory(bool on) {
    edits_.SetKeepHistory(on);
    RegWriteString(kEditSettingsKey, kKeepHistoryValue,
                   on ? QStringLiteral("1") : QStringLiteral("0"));
}

void EditCommands::Copy() {
    if (Busy()) return;
    clipboard_.PutPicture(CopiedPixels(document_.canvas, selection_));
}

void EditCommands::Cut() {
    if (Busy()) return;
    // The copy comes first, because the next step overwrites the pixels it reads. Without a
    // selection the clearing covers the whole image.
    Copy();
    edits_.ApplyToSelection(UndoStep::Take, ClearToKey);
}

void EditCommands::Paste() {
    if (Busy()) return;
    const Clipboard::Taken taken = clipboard_.TakePicture();
    if (taken.found == Clipboard::Found::Unreadable) {
        prompter_.ShowMessage(
            window_, QStringLiteral("The picture on the clipboard is too large or cannot be read."),
            MessageIcon::Error, MessageButtons::Ok);
        return;
    }
    // With no picture to paste the command ends quietly and takes no undo step; only an unreadable
    // one gets a message.
    if (taken.found != Clipboard::Found::Picture || taken.picture.IsNull()) return;
    edits_.Apply(PasteArea(taken.picture), UndoStep::Take, PastePicture(taken.picture));
}

void EditCommands::Delete() {
    // Without this test ApplyToSelection would fall back to the whole image and clear all of it.
    if (Busy() || !selection_.HasSelection) return;
    edits_.ApplyToSelection(UndoStep::Take, ClearToKey);
}

}  // namespace gc::ui
