// frmEarthQuake: shakes the rows of the selection or the whole image, with a
// live preview.
#pragma once

#include "ui/effects/effect_dialog.h"

class QCheckBox;
class QLineEdit;

namespace gc::ui {

class EarthquakeDialog : public EffectDialog {
    Q_OBJECT
  public:
    // rect: the selection, or the whole image without one.
    EarthquakeDialog(const Canvas& canvas, const raster::Rect& rect, QWidget* parent = nullptr);

  protected:
    raster::Surface Compute() const override;

  private:
    raster::Rect rect_;
    QLineEdit* txtIntense_ = nullptr;
    QCheckBox* chkEnds_ = nullptr;
};

}  // namespace gc::ui
