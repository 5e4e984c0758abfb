#include "ui/edit/edit_commands.h"

#include <QWidget>

#include "core/tools/pointer_tools.h"
#include "core/tools/selection_edits.h"
#include "ui/edit/edit_path.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/prompter.h"

namespace gc::ui {

EditCommands::EditCommands(EditPath& edits, Clipboard& clipboard, Prompter& prompter,
                           QWidget* window)
    : QObject(window), edits_(edits), clipboard_(clipboard), prompter_(prompter), window_(window) {
    setObjectName(QStringLiteral("editCommands"));
}

bool EditCommands::Busy() const { return DragInProgress(edits_.editor()); }

void EditCommands::Undo() {
    if (!Busy()) edits_.Undo();
}

void EditCommands::Copy() {
    if (Busy()) return;
    const Editor& editor = edits_.editor();
    clipboard_.PutPicture(CopiedPixels(editor.document.canvas, editor.selection));
}

void EditCommands::Cut() {
    if (Busy()) return;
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
    if (taken.found != Clipboard::Found::Picture || taken.picture.IsNull()) return;
    edits_.Apply(PasteArea(taken.picture), UndoStep::Take, PastePicture(taken.picture));
}

void EditCommands::Delete() {
    if (Busy() || !edits_.editor().selection.HasSelection) return;
    edits_.ApplyToSelection(UndoStep::Take, ClearToKey);
}

}  // namespace gc::ui
