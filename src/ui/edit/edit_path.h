// The window side of the one edit path. Commands that change the picture call
// Apply (the core's ApplyEdit: undo snapshot where the command takes one, the
// change on an area, Modified set); New, Open, Import picture, Extract from
// file and the command-line file call Replace; Undo and Redo step through the
// undo; the pointer tools and a tool change announce the cells they changed
// with Changed. All end in the one pictureChanged signal, which carries the
// changed cells and on which the window repaints.
#pragma once

#include <QObject>

#include "core/canvas/edit.h"
#include "core/canvas/editor.h"

namespace gc::ui {

class EditPath : public QObject {
    Q_OBJECT
  public:
    explicit EditPath(Editor& editor, QObject* parent = nullptr);

    // ApplyEdit on area (see canvas/edit.h), then pictureChanged. Returns the
    // changed cells.
    raster::Rect Apply(const raster::Rect& area, UndoStep undo, const EditFunction& change);
    // Apply on the selection when one exists, else on the whole image.
    raster::Rect ApplyToSelection(UndoStep undo, const EditFunction& change);
    // Edit > Undo and Redo: a stored state back, then pictureChanged.
    void Undo();
    void Redo();

    // Replaces the whole document through replace (see ReplaceDocument). When
    // it did, a drag under way is abandoned, so that its release cannot bring
    // the old picture back (the selection itself stays), and the whole image
    // is announced. Returns whether the document was replaced.
    bool Replace(const ReplaceFunction& replace, ModifiedAfter modified);

    // The undo history on or off (Document::SetKeepHistory); announced as a
    // change of the undo state.
    void SetKeepHistory(bool on);

    // Whether a drag is under way whose release rebuilds the picture or
    // finishes a selection: the edit commands wait for its end.
    bool DragUnderWay() const;

    // Announces a change made by the pointer tools or a tool change: cells in
    // image cells, possibly empty when only the undo state changed.
    void Changed(const raster::Rect& cells);

  signals:
    // The picture, the selection outline or the undo state changed within
    // cells (image cells; empty when only the undo state changed).
    void pictureChanged(const gc::raster::Rect& cells);

  private:
    Editor& editor_;
};

}  // namespace gc::ui
