// The Edit menu and the Delete key: Undo and Redo, Cut, Copy and Paste through
// the system clipboard, Delete of the selection, and whether the undo history
// is kept (a setting remembered between runs). Every change goes through
// the edit path, so each can be undone and marks the picture modified; a
// command given while a drag is under way is ignored, since the drag's
// release would rebuild the picture over it.
#pragma once

#include <QObject>
#include <QString>

#include "core/canvas/editor.h"

class QWidget;

namespace gc::ui {

// Where the history setting is stored: "1" on, anything else off.
inline const QString kEditSettingsKey = QStringLiteral("Edit");
inline const QString kKeepHistoryValue = QStringLiteral("Keep undo history");
// The stored setting; off when none is stored.
bool KeepHistorySetting();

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
    // With the history on: the state ahead back.
    void Redo();
    // Turns the undo history on or off and remembers the choice.
    void SetKeepHistory(bool on);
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
