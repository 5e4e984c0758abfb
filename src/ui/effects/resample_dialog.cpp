/*
 * Lays out four number boxes in two frames and scales the source cells by their values. Group
 * creates the boxes and stores each pointer through the address in its Field, so the constructor
 * can connect and fill them afterwards. An edit in any box recomputes the preview from all four
 * texts.
 */
#include "ui/effects/resample_dialog.h"

#include <QGroupBox>
#include <QLineEdit>

#include "core/effects/resample.h"

namespace gc::ui {

ResampleDialog::ResampleDialog(const Canvas& canvas, const std::optional<raster::Rect>& selection,
                               QWidget* parent)
    : EffectDialog(canvas, "frmResample", "Resample Icon", "Resampled :", parent),
      source_(selection.value_or(raster::Rect{0, 0, kCanvasSide, kCanvasSide})) {
    Group(" Image Size ", 104, {"Width:", "txtNewWidth", "32", &txtNewWidth_},
          {"Height:", "txtNewHeight", "32", &txtNewHeight_});
    Group(" Image Offset ", 240, {"X:", "txtOffX", "0", &txtOffX_},
          {"Y:", "txtOffY", "0", &txtOffY_});

    for (QLineEdit* box : {txtNewWidth_, txtNewHeight_, txtOffX_, txtOffY_})
        connect(box, &QLineEdit::textChanged, this, [this] { ReDraw(); });
    // Each text that changes here already redraws the preview, with the boxes filled so far. A
    // selection whose corner is at (4, 6) opens with X 4 and Y 6.
    if (selection) {
        txtOffX_->setText(QString::number(source_.left));
        txtOffY_->setText(QString::number(source_.top));
        txtNewWidth_->setText(QString::number(source_.Width()));
        txtNewHeight_->setText(QString::number(source_.Height()));
    }
    // Finish follows the filling, so the text it selects is the final width.
    Finish(210, 98, 380, 138, txtNewWidth_);
    ReDraw();
}

void ResampleDialog::Group(const QString& title, int x, const Field& first, const Field& second) {
    auto* group = new QGroupBox(title, this);
    group->setGeometry(x, 10, 128, 80);
    int y = 21;
    for (const Field& field : {first, second}) {
        Caption(field.label, group, 10, y + 4);
        auto* box = new QLineEdit(field.text, group);
        box->setObjectName(field.name);
        box->setAlignment(Qt::AlignRight);
        box->setGeometry(62, y, 56, 24);
        *field.box = box;
        // The second row's box sits at 21 + 28 = 49 and its label at 53.
        y += 28;
    }
}

raster::Surface ResampleDialog::Compute() const {
    const auto value = [](const QLineEdit* box) {
        return ResampleValue(box->text().toStdString());
    };
    return ResampleResult(
        canvas_, source_,
        {value(txtOffX_), value(txtOffY_), value(txtNewWidth_), value(txtNewHeight_)});
}

}  // namespace gc::ui
