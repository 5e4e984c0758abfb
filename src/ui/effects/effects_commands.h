// The Effects menu: the effects without a dialog, the Rotate submenu and the
// three effect dialogs, each carried out through the edit path (undo snapshot,
// the change, Modified, one repaint).
#pragma once

#include <QObject>
#include <QString>

#include "core/canvas/editor.h"

class QWidget;

namespace gc::ui {

class EditPath;
class Prompter;

class EffectsCommands : public QObject {
    Q_OBJECT
  public:
    // window owns the dialogs and input boxes; prompter asks the questions.
    // The effects read the document's picture, the selection and the drawing
    // colours, and change the picture through edits.
    EffectsCommands(QWidget* window, EditPath& edits, const Document& document,
                    Selection& selection, const DrawingColours& colours, Prompter& prompter);

    void Resample();
    void Flip(int index);    // 0 "Horizontal" (upside down), 1 "Vertical"
    void Rotate(int index);  // 0 90° clockwise, 1 counter-clockwise, 2 180°, 3 custom
    void Invert();
    void Earthquake();
    void Duotone();
    void ReplaceColor();
    void ConvertTo(int index);  // 0 1 bit, 1 4 bits, 2 8 bits
    void Pixelate();
    void Shaderect();

  private:
    // The selection, or the whole image without one, within the image.
    raster::Rect EffectArea() const;
    // Applies a dialog's result to the whole Canvas and drops the selection.
    void ApplyDialogResult(const class EffectDialog& dialog);

    // The answer of an input box; Cancel answers the empty text.
    QString Ask(const QString& prompt, const QString& initial);

    QWidget* window_;
    EditPath& edits_;
    const Document& document_;
    Selection& selection_;
    const DrawingColours& colours_;
    Prompter& prompter_;
};

}  // namespace gc::ui
