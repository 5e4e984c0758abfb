#include "ui/edit/edit_path.h"

#include "core/tools/pointer_tools.h"

namespace gc::ui {

EditPath::EditPath(Editor& editor, QObject* parent) : QObject(parent), editor_(editor) {
    setObjectName(QStringLiteral("editPath"));
}

raster::Rect EditPath::Apply(const raster::Rect& area, UndoStep undo, const EditFunction& change) {
    const raster::Rect cells = ApplyEdit(editor_.document, area, undo, change);
    emit pictureChanged(cells);
    return cells;
}

raster::Rect EditPath::ApplyToSelection(UndoStep undo, const EditFunction& change) {
    return Apply(SelectionOrCanvas(editor_.selection), undo, change);
}

void EditPath::Undo() {
    const raster::Rect cells = UndoEdit(editor_.document);
    if (!cells.IsEmpty()) emit pictureChanged(cells);
}

void EditPath::Changed(const raster::Rect& cells) { emit pictureChanged(cells); }

void EditPath::Replaced() {
    AbandonDrag(editor_);
    emit pictureChanged(kWholeCanvas);
}

}  // namespace gc::ui
