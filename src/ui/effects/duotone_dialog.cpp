/*
 * Adds a colour swatch and a button to the shared previews, and recomputes the preview whenever
 * the colour is set. SetDuoColor is the one way in: the constructor and the button both use it to
 * store the colour, paint the swatch and redraw.
 */
#include "ui/effects/duotone_dialog.h"

#include <QFrame>
#include <QPushButton>

#include "core/effects/duotone.h"
#include "ui/colours/colour_dialog.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

DuotoneDialog::DuotoneDialog(const Canvas& canvas, const raster::Rect& rect, Prompter& prompter,
                             QWidget* parent)
    : EffectDialog(canvas, "frmDuoTone", "DuoTone", "Duotone :", parent),
      rect_(rect),
      prompter_(prompter) {
    Caption("Duotone color:", this, 104, 28);
    picDuoColor_ = new QFrame(this);
    picDuoColor_->setObjectName("picDuoColor");
    picDuoColor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The swatch shows its colour through the palette's Window role, which Qt fills in for a child
    // widget only with this flag on.
    picDuoColor_->setAutoFillBackground(true);
    picDuoColor_->setGeometry(104, 50, 50, 24);
    cmdColor_ = new QPushButton("...", this);
    cmdColor_->setObjectName("cmdColor");
    cmdColor_->setGeometry(160, 50, 30, 24);
    Finish(104, 98, 274, 138, nullptr);

    connect(cmdColor_, &QPushButton::clicked, this, [this] {
        if (const auto chosen = ShowColorDialog(prompter_, this)) SetDuoColor(*chosen);
    });
    // Draws the first preview, so it must come after the swatch exists.
    SetDuoColor(kDefaultDuotoneColour);
}

void DuotoneDialog::SetDuoColor(Colour colour) {
    duoColor_ = raster::Rgb24(colour);
    QPalette palette = picDuoColor_->palette();
    palette.setColor(QPalette::Window, ColourToQColor(duoColor_));
    picDuoColor_->setPalette(palette);
    ReDraw();
}

raster::Surface DuotoneDialog::Compute() const { return DuotoneResult(canvas_, rect_, duoColor_); }

}  // namespace gc::ui
