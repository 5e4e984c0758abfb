/*
 * Provides the frame on which an effect dialog builds its inputs. The base constructor makes the
 * two pictures and the buttons; a derived constructor adds its inputs, calls Finish to place the
 * buttons and set the tab order, and gets its first preview through ReDraw. ReDraw stores what
 * Compute returns and shows that same picture, which Result later hands to the caller.
 */
#include "ui/effects/effect_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/effects/image_box.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

// The canvas is kept by reference, so it must outlive the dialog. Compute cannot be called here,
// because the derived part of the object does not exist yet.
EffectDialog::EffectDialog(const Canvas& canvas, const QString& name, const QString& caption,
                           const QString& sampleLabel, QWidget* parent)
    : QDialog(parent), canvas_(canvas), result_(canvas) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(kFixedDialogFlags);

    // Both pictures at actual size inside a one-pixel border, white until drawn.
    QImage white(kCanvasSide, kCanvasSide, QImage::Format_RGB32);
    white.fill(Qt::white);
    Caption("Original :", this, 12, 10);
    picOrg_ = new ImageBox("picOrg", this);
    picOrg_->setGeometry(12, 28, kCanvasSide + 2, kCanvasSide + 2);
    picOrg_->SetImage(SurfaceToImage(canvas));
    Caption(sampleLabel, this, 12, 74);
    picSample_ = new ImageBox("picSample", this);
    picSample_->setGeometry(12, 92, kCanvasSide + 2, kCanvasSide + 2);
    picSample_->SetImage(white);

    cmdOK_ = new QPushButton("OK", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    // OK draws the preview once more, so what it applies is what the values give.
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        ReDraw();
        accept();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void EffectDialog::ReDraw() {
    result_ = Compute();
    picSample_->SetImage(SurfaceToImage(result_));
}

// Call this after the inputs are made, since it finds them among the children. With x = 104,
// Cancel starts at 187 and ends at 262, which leaves 12 pixels in a window 274 wide.
void EffectDialog::Finish(int x, int y, int width, int height, QLineEdit* first) {
    cmdOK_->setGeometry(x, y, 75, 28);
    cmdCancel_->setGeometry(x + 83, y, 75, 28);
    // No button takes Enter for itself: it is always OK.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);
    cmdOK_->setDefault(true);
    QWidget* previous = nullptr;
    for (QWidget* input : findChildren<QWidget*>()) {
        // Labels and other widgets that Tab cannot reach are passed over; the two buttons are
        // linked last.
        if (input == cmdOK_ || input == cmdCancel_ || !(input->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous) setTabOrder(previous, input);
        previous = input;
    }
    if (previous) setTabOrder(previous, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);
    if (first) {
        first->setFocus();
        first->selectAll();
    } else {
        cmdOK_->setFocus();
    }
    setFixedSize(width, height);
    CentreOnScreen(*this);
}

QLabel* EffectDialog::Caption(const QString& text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace gc::ui
