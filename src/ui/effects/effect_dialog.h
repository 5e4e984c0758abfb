// What the Earthquake, Duotone and Resample dialogs share: the original and
// the preview at actual size, OK and Cancel, a fixed frame centred on the
// screen. The preview is the picture OK applies; each dialog computes it with
// its core function.
#pragma once

#include <QDialog>
#include <QString>

#include "core/canvas/canvas.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace gc::ui {

class ImageBox;

class EffectDialog : public QDialog {
    Q_OBJECT
  public:
    // The picture OK applies: the preview as last drawn.
    const raster::Surface& Result() const { return result_; }

  protected:
    // name and caption: the window's object name and title; sampleLabel the
    // preview's label ("Earthquake :", ...).
    EffectDialog(const Canvas& canvas, const QString& name, const QString& caption,
                 const QString& sampleLabel, QWidget* parent);

    // The preview for the dialog's current values.
    virtual raster::Surface Compute() const = 0;
    // Recomputes and shows the preview.
    void ReDraw();
    // Puts OK and Cancel at (x, y), fixes the size and centres the dialog.
    // Tab runs through the inputs in the order they were made, then OK and
    // Cancel; Enter presses OK whichever button has the focus. The dialog
    // opens with the focus in first (its text selected), or on OK when first
    // is null.
    void Finish(int x, int y, int width, int height, QLineEdit* first);
    QLabel* Caption(const QString& text, QWidget* parent, int x, int y);

    const Canvas& canvas_;
    QPushButton* cmdOK_ = nullptr;

  private:
    raster::Surface result_;
    ImageBox* picOrg_ = nullptr;
    ImageBox* picSample_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace gc::ui
