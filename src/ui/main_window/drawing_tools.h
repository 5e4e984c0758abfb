// The drawing tools as they sit in the main window: the tool palette in
// picLeft, the colour strip in picColors and the grid controller on picIcon,
// connected to each other and to the grid.
#pragma once

#include <QObject>

class QWidget;

namespace gc {
class Editor;
}

namespace gc::ui {

class ColourStrip;
class EditPath;
class GridController;
class GridWidget;
class PaintedStrip;
class Prompter;
class ToolPalette;

class DrawingTools : public QObject {
    Q_OBJECT
  public:
    // Builds the tools' controls in picLeft and picColors and connects the
    // grid's pointer and key signals; the tools act on editor and announce
    // their changes through edits; window owns the dialogs and the timer,
    // prompter asks the tools' questions.
    DrawingTools(Editor& editor, EditPath& edits, Prompter& prompter, QWidget* window,
                 GridWidget* grid, QWidget* picLeft, PaintedStrip* picColors);

    // Start-up steps.
    void StartupOptionPanels();
    void StartupFillColourWells();

    ToolPalette* Palette() const { return palette_; }
    ColourStrip* Strip() const { return strip_; }
    GridController* Controller() const { return controller_; }

  private:
    GridController* controller_ = nullptr;
    ToolPalette* palette_ = nullptr;
    ColourStrip* strip_ = nullptr;
};

}  // namespace gc::ui
