/*
 * Offers an intensity box and a switch for the ends, and feeds both to the core's earthquake
 * function on each change.
 */
#include "ui/effects/earthquake_dialog.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/effects/earthquake.h"

namespace gc::ui {

EarthquakeDialog::EarthquakeDialog(const Canvas& canvas, const raster::Rect& rect, QWidget* parent)
    : EffectDialog(canvas, "frmEarthQuake", "EarthQuake", "Earthquake :", parent), rect_(rect) {
    Caption("Intensity:", this, 104, 32);
    txtIntense_ = new QLineEdit("3", this);
    txtIntense_->setObjectName("txtIntense");
    txtIntense_->setGeometry(174, 28, 70, 24);
    chkEnds_ = new QCheckBox("Show ends", this);
    chkEnds_->setObjectName("chkEnds");
    chkEnds_->setChecked(true);
    chkEnds_->move(104, 62);
    chkEnds_->adjustSize();
    Finish(104, 98, 274, 138, txtIntense_);

    connect(txtIntense_, &QLineEdit::textChanged, this, [this] { ReDraw(); });
    connect(chkEnds_, &QCheckBox::clicked, this, [this] { ReDraw(); });
    // The starting values were set before the signals were connected, so nothing has drawn the
    // preview yet.
    ReDraw();
}

raster::Surface EarthquakeDialog::Compute() const {
    // The text is read afresh for each preview, and the area's width goes into the conversion with
    // it.
    const int n = QuakeIntensity(txtIntense_->text().toStdString(), rect_.Width());
    return EarthquakeResult(canvas_, rect_, n, chkEnds_->isChecked());
}

}  // namespace gc::ui
