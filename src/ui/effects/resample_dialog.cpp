#include "effects/resample_dialog.h"

#include <QGroupBox>
#include <QLineEdit>

#include "effects/resample.h"

namespace gc::ui {

ResampleDialog::ResampleDialog(const Canvas& canvas, const std::optional<raster::Rect>& selection,
                               QWidget* parent)
    : EffectDialog(canvas, "frmResample", "Resample Icon", "Resampled :", parent),
      source_(selection.value_or(raster::Rect{0, 0, kCanvasSide, kCanvasSide})) {
    auto* size = new QGroupBox(" Image Size ", this);
    size->setGeometry(104, 10, 128, 80);
    Caption("Width:", size, 10, 25);
    txtNewWidth_ = Box("txtNewWidth", "32", size, 21);
    Caption("Height:", size, 10, 53);
    txtNewHeight_ = Box("txtNewHeight", "32", size, 49);
    auto* offset = new QGroupBox(" Image Offset ", this);
    offset->setGeometry(240, 10, 128, 80);
    Caption("X:", offset, 10, 25);
    txtOffX_ = Box("txtOffX", "0", offset, 21);
    Caption("Y:", offset, 10, 53);
    txtOffY_ = Box("txtOffY", "0", offset, 49);
    Finish(210, 98, 380, 138);

    for (QLineEdit* box : {txtNewWidth_, txtNewHeight_, txtOffX_, txtOffY_})
        connect(box, &QLineEdit::textChanged, this, [this] { ReDraw(); });
    if (selection) {
        txtOffX_->setText(QString::number(source_.left));
        txtOffY_->setText(QString::number(source_.top));
        txtNewWidth_->setText(QString::number(source_.Width()));
        txtNewHeight_->setText(QString::number(source_.Height()));
    }
    ReDraw();
}

QLineEdit* ResampleDialog::Box(const char* name, const QString& text, QWidget* parent, int y) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(62, y, 56, 24);
    return box;
}

Surface ResampleDialog::Compute() const {
    const auto value = [](const QLineEdit* box) {
        return ResampleValue(box->text().toStdString());
    };
    return ResampleResult(
        canvas_, source_,
        {value(txtOffX_), value(txtOffY_), value(txtNewWidth_), value(txtNewHeight_)});
}

}  // namespace gc::ui
