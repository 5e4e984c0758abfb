// The Edit menu and the Delete key: Undo, Cut, Copy and Paste through the
// system clipboard, and Delete of the selection. Every change goes through
// the edit path, so each can be undone and marks the picture modified; a
// command given while a drag is under way is ignored, since the drag's
// release would rebuild the picture over it.
#pragma once

#include <QObject>

#include "core/canvas/editor.h"

class QWidget;

namespace gc::ui {

class Clipboard;
class EditPath;
class Prompter;

class EditCommands : public QObject {
    Q_OBJECT
  public:
    // Copy reads the document's picture within selection; every change goes
    // through edits; window owns the message boxes, which prompter shows.
    EditCommands(EditPath& edits, const Document& document, const Selection& selection,
                 Clipboard& clipboard, Prompter& prompter, QWidget* window);

    void Undo();
    void Cut();
    void Copy();
    void Paste();
    // The Delete key on the grid: with a selection, clears it to transparent.
    void Delete();

  private:
    bool Busy() const;

    EditPath& edits_;
    const Document& document_;
    const Selection& selection_;
    Clipboard& clipboard_;
    Prompter& prompter_;
    QWidget* window_;
};

}  // namespace gc::ui
