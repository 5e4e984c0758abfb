// The window side of the one edit path. Commands that change the picture call
// Apply (the core's ApplyEdit: undo snapshot where the command takes one, the
// change on an area, Modified set); whatever changed the picture or the
// selection outline otherwise (open, New, the pointer tools) calls Changed.
// Both end in the one pictureChanged signal, which carries the changed cells
// and on which the window repaints.
#pragma once

#include <QObject>

#include "core/canvas/edit.h"
#include "core/canvas/editor.h"

namespace gc::ui {

class EditPath : public QObject {
    Q_OBJECT
  public:
    explicit EditPath(Editor& editor, QObject* parent = nullptr);

    Editor& editor() { return editor_; }

    // ApplyEdit on area (see canvas/edit.h), then pictureChanged. Returns the
    // changed cells.
    raster::Rect Apply(const raster::Rect& area, UndoStep undo, const EditFunction& change);
    // Apply on the selection when one exists, else on the whole image.
    raster::Rect ApplyToSelection(UndoStep undo, const EditFunction& change);
    // Edit > Undo: the stored state back, Modified set, pictureChanged.
    void Undo();

    // Announces a change made without the edit path: cells in image cells,
    // kWholeCanvas for whatever replaced the whole picture.
    void Changed(const raster::Rect& cells);
    // Announces that the whole picture was replaced (New, Open, extraction):
    // a drag under way is abandoned first, so its release cannot bring the old
    // picture back, then Changed(kWholeCanvas).
    void Replaced();

  signals:
    // The picture or the selection outline changed within cells (image cells;
    // possibly empty when only the undo state changed).
    void pictureChanged(const gc::raster::Rect& cells);

  private:
    Editor& editor_;
};

}  // namespace gc::ui
