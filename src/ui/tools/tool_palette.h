// The tool column's controls: the twelve tool buttons optTool_0..optTool_11 and
// the five option panels picTool1, picTool5, picTool6, picTool8 and picTool9.
#pragma once

#include <QFrame>
#include <QImage>
#include <QObject>
#include <array>
#include <optional>

#include "core/canvas/editor.h"
#include "core/tools/tool_options.h"

class QButtonGroup;
class QToolButton;

namespace gc::ui {

class EditPath;

// One option panel: its two-colour picture and the mark of the chosen option.
class OptionPanelBox : public QFrame {
    Q_OBJECT
  public:
    OptionPanelBox(OptionPanel panel, const ToolOptions& options, QWidget* parent);
    OptionPanel Panel() const { return panel_; }
    // The option marked now (picTool9 follows the current shape tool).
    std::optional<int> Mark() const;
    void SetMark(int value);

  signals:
    // A press at (x, y) in the panel's inner area.
    void Pressed(unsigned button, double x, double y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void MakePicture();

    OptionPanel panel_;
    const ToolOptions& options_;
    QImage picture_;  // null until the first paint and after a palette change
    std::optional<int> mark_;
};

class ToolPalette : public QObject {
    Q_OBJECT
  public:
    // Builds the buttons and panels inside picLeft. A tool change that drops
    // the selection announces its outline through edits; focusTarget (the
    // grid) takes the keyboard focus whenever a tool button is used.
    ToolPalette(QWidget* picLeft, ToolOptions& options, Selection& selection, EditPath& edits,
                QWidget* focusTarget);

    // The start-up: a left press at 0,0 on picTool1, picTool5, picTool6,
    // picTool8 and picTool9, in that order.
    void StartupPresses();

    // What a click on tool button index does.
    void ChooseToolIndex(int index);

    QToolButton* ToolButton(int index) const { return buttons_[index]; }
    OptionPanelBox* PanelBox(OptionPanel panel) const;

  private:
    void PanelPressed(OptionPanelBox* box, unsigned button, double x, double y);
    void ShowPanelFor(ToolKind tool);

    ToolOptions& options_;
    Selection& selection_;
    EditPath& edits_;
    QWidget* focusTarget_;
    QButtonGroup* group_ = nullptr;
    std::array<QToolButton*, 12> buttons_{};
    std::array<OptionPanelBox*, 5> panels_{};
};

}  // namespace gc::ui
