// The drawing tools as they sit in the main window: the tool palette in
// picLeft, the colour strip in picColors and the grid controller on picIcon,
// connected to each other and to the window.
#pragma once

#include <QObject>

class QWidget;

namespace gc::ui {

class ColourStrip;
class GridController;
class MainWindow;
class ToolPalette;

class DrawingTools : public QObject {
    Q_OBJECT
  public:
    // Builds the tools' controls in window and connects the grid's hooks.
    static DrawingTools* Install(MainWindow& window);
    // The tools installed in window, or null.
    static DrawingTools* Of(const QWidget* window);

    // Start-up steps.
    void StartupResetCustomColours();
    void StartupOptionPanels();
    void StartupFillColourWells();

    ToolPalette* Palette() const { return palette_; }
    ColourStrip* Strip() const { return strip_; }
    GridController* Controller() const { return controller_; }

  private:
    explicit DrawingTools(MainWindow& window);

    MainWindow& window_;
    GridController* controller_ = nullptr;
    ToolPalette* palette_ = nullptr;
    ColourStrip* strip_ = nullptr;
};

}  // namespace gc::ui
