// frmResample: scales the selection or the whole image to a typed size at a
// typed offset, with a live preview.
#pragma once

#include <optional>

#include "ui/effects/effect_dialog.h"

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
    raster::Surface Compute() const override;

  private:
    // One labelled text box of a frame.
    struct Field {
        const char* label;
        const char* name;
        const char* text;
        QLineEdit** box;
    };
    // A frame at x holding two labelled boxes, one below the other.
    void Group(const QString& title, int x, const Field& first, const Field& second);

    raster::Rect source_;
    QLineEdit* txtNewWidth_ = nullptr;
    QLineEdit* txtNewHeight_ = nullptr;
    QLineEdit* txtOffX_ = nullptr;
    QLineEdit* txtOffY_ = nullptr;
};

}  // namespace gc::ui
