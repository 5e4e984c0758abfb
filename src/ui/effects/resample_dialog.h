// frmResample: scales the selection or the whole image to a typed size at a
// typed offset, with a live preview.
#pragma once

#include <optional>

#include "effects/effect_dialog.h"

class QLineEdit;

namespace gc::ui {

class ResampleDialog : public EffectDialog {
    Q_OBJECT
  public:
    // selection: the selection's cells, or nothing for the whole image. With a
    // selection the boxes open with its place and size.
    ResampleDialog(const Canvas& canvas, const std::optional<raster::Rect>& selection,
                   QWidget* parent = nullptr);

  protected:
    Surface Compute() const override;

  private:
    QLineEdit* Box(const char* name, const QString& text, QWidget* parent, int y);

    raster::Rect source_;
    QLineEdit* txtNewWidth_ = nullptr;
    QLineEdit* txtNewHeight_ = nullptr;
    QLineEdit* txtOffX_ = nullptr;
    QLineEdit* txtOffY_ = nullptr;
};

}  // namespace gc::ui
