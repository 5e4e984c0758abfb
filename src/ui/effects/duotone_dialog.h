// frmDuoTone: tints the selection or the whole image with one colour, with a
// preview; "..." picks the colour.
#pragma once

#include "ui/effects/effect_dialog.h"

class QFrame;
class QPushButton;

namespace gc::ui {

class Prompter;

class DuotoneDialog : public EffectDialog {
    Q_OBJECT
  public:
    // rect: the selection, or the whole image without one; prompter shows
    // the colour dialog.
    DuotoneDialog(const Canvas& canvas, const raster::Rect& rect, Prompter& prompter,
                  QWidget* parent = nullptr);

    // The duotone colour the swatch shows.
    Colour DuoColor() const { return duoColor_; }
    void SetDuoColor(Colour colour);

  protected:
    raster::Surface Compute() const override;

  private:
    raster::Rect rect_;
    Prompter& prompter_;
    Colour duoColor_ = 0;
    QFrame* picDuoColor_ = nullptr;
    QPushButton* cmdColor_ = nullptr;
};

}  // namespace gc::ui
