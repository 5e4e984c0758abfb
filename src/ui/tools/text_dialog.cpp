/*
 * Draws a line of text as a two-valued mask, stamps it onto a copy of the canvas and, on Apply,
 * copies the result into the document. Each change of text, font, size, style or offset ends in
 * RedrawMe, which takes the font from the controls through SetFont and rebuilds result_ from the
 * document's canvas. The canvas itself is written only by Apply, so Cancel just closes the dialog,
 * and text applied before it stays.
 */
#include "ui/tools/text_dialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/canvas/typed_number.h"
#include "core/raster/ops.h"
#include "core/tools/text_stamp.h"
#include "ui/edit/edit_path.h"
#include "ui/effects/image_box.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

constexpr int kSide = kCanvasSide;
const char* const kSample = "AaBbYyZz";

// Text is laid out at 96 dots per inch whatever the screen, so a point size
// gives the same pixels everywhere.
constexpr int kDotsPerMeter96 = 3780;

// Sides below 1 become 1, because a QImage of zero size is null and cannot be painted on. The dots
// per metre fix the scale for fonts: at 96 dots per inch, 12 points are 12 * 96 / 72 = 16 pixels.
QImage BlankImage(int width, int height, QColor fill) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    image.fill(fill);
    return image;
}

void PrepareTextPainter(QPainter& p, const QFont& font, QColor colour) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(colour);
}

QStringList SizeEntries() {
    QStringList sizes;
    // Entry i is size i + 4 up to entry 20 (size 24); the larger steps begin at entry 21 with 26.
    // Load picks its size by position, so a change here moves its choice.
    for (int s = 4; s <= 24; ++s) sizes << QString::number(s);
    for (int s : {26, 28, 30, 34, 38, 42, 46, 50, 60, 72}) sizes << QString::number(s);
    return sizes;
}

// style is the QFont setter the button stands for; it is applied to the button's own font, so the
// caption shows the effect.
QToolButton* StyleToggle(const QString& name, const QString& caption, QWidget* parent,
                         void (QFont::*style)(bool)) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    QFont f = button->font();
    (f.*style)(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    button->setFont(f);
    button->setFixedSize(28, 26);
    return button;
}

QLabel* Caption(const QString& text, QWidget* parent, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

}  // namespace

TextDialog::TextDialog(EditPath& edits, const Document& document, std::int32_t offX,
                       std::int32_t offY, raster::Colour newForeColor, QWidget* parent)
    : QDialog(parent),
      OffX(offX),
      OffY(offY),
      NewForeColor(newForeColor),
      edits_(edits),
      document_(document),
      result_(document.canvas) {
    setObjectName("frmText");
    setWindowTitle("Type your Text");
    setWindowFlags(kFixedDialogFlags);
    // SetFont can refuse a size and keep this font, so smoothing must be off in it from the start.
    font_.setStyleStrategy(QFont::NoAntialias);

    const int left = 12;
    const int main = 82;
    const int mainWidth = 320;

    Caption("Original:", this, left, 10);
    picOrg_ = new ImageBox("picOrg", this);
    Caption("Result:", this, left, 78);
    picResult_ = new ImageBox("picResult", this);

    Caption("Your text:", this, main, 10);
    txtText_ = new QLineEdit(this);
    txtText_->setObjectName("txtText");
    txtText_->setGeometry(main, 28, mainWidth, 24);

    cmbFonts_ = new QComboBox(this);
    cmbFonts_->setObjectName("cmbFonts");
    cmbFonts_->setGeometry(main, 60, 232, 24);
    cmbFontSize_ = new QComboBox(this);
    cmbFontSize_->setObjectName("cmbFontSize");
    cmbFontSize_->setGeometry(main + 240, 60, mainWidth - 240, 24);
    cmbFontSize_->addItems(SizeEntries());

    auto* example = new QGroupBox("Example", this);
    example->setGeometry(main, 94, mainWidth, 78);
    picPreview_ = new ImageBox("picPreview", example);
    picPreview_->setGeometry(10, 22, mainWidth - 20, 46);

    auto* effects = new QGroupBox("Effects", this);
    effects->setGeometry(main, 180, 146, 62);
    chkBold_ = StyleToggle("chkBold", "B", effects, &QFont::setBold);
    chkItalic_ = StyleToggle("chkItalic", "I", effects, &QFont::setItalic);
    chkUnderlined_ = StyleToggle("chkUnderlined", "U", effects, &QFont::setUnderline);
    chkStrikeThrough_ = StyleToggle("chkStrikeThrough", "S", effects, &QFont::setStrikeOut);
    int x = 10;
    for (QToolButton* b : {chkBold_, chkItalic_, chkUnderlined_, chkStrikeThrough_}) {
        b->move(x, 26);
        x += 32;
    }

    auto* offset = new QGroupBox("Offset", this);
    offset->setGeometry(main + 156, 180, mainWidth - 156, 62);
    Caption("X:", offset, 10, 30);
    txtOffX_ = new QLineEdit(offset);
    txtOffX_->setObjectName("txtOffX");
    txtOffX_->setGeometry(28, 26, 50, 24);
    Caption("Y:", offset, 88, 30);
    txtOffY_ = new QLineEdit(offset);
    txtOffY_->setObjectName("txtOffY");
    txtOffY_->setGeometry(106, 26, 50, 24);

    cmdApply_ = new QPushButton("Apply", this);
    cmdApply_->setObjectName("cmdApply");
    // Enter in a text field presses Apply, which keeps the dialog open.
    cmdApply_->setDefault(true);
    cmdApply_->setGeometry(left, 146, 62, 28);
    cmdCancel_ = new QPushButton("Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(left, 182, 62, 28);

    setFixedSize(main + mainWidth + 12, 254);

    connect(txtText_, &QLineEdit::textChanged, this, [this] { RedrawMe(); });
    connect(cmbFonts_, &QComboBox::currentIndexChanged, this, [this] { RedrawMe(); });
    connect(cmbFontSize_, &QComboBox::currentIndexChanged, this, [this] { RedrawMe(); });
    for (QToolButton* b : {chkBold_, chkItalic_, chkUnderlined_, chkStrikeThrough_})
        connect(b, &QToolButton::clicked, this, [this] { RedrawMe(); });
    connect(txtOffX_, &QLineEdit::textChanged, this, [this] { OffsetChanged(txtOffX_, OffX); });
    connect(txtOffY_, &QLineEdit::textChanged, this, [this] { OffsetChanged(txtOffY_, OffY); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { Apply(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Must come after all controls exist: filling a field fires the connections above, and
    // RedrawMe reads the text, font, size and style controls and draws into the image boxes.
    Load();
}

void TextDialog::Load() {
    // The original and the result at actual size, inside a one-pixel border.
    picOrg_->setGeometry(12, 28, kSide + 2, kSide + 2);
    picResult_->setGeometry(12, 96, kSide + 2, kSide + 2);
    picOrg_->SetImage(SurfaceToImage(document_.canvas));

    txtText_->setText("Hi");
    cmbFontSize_->setCurrentIndex(4);  // "8"
    txtOffX_->setText(QString::number(OffX));
    txtOffY_->setText(QString::number(OffY));

    // Each family once, by its plain name: the font database tags a family that
    // several foundries offer with the foundry ("C059 [UKWN]", "C059 [urw]"),
    // which choosing the font by name does not need.
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        const QString name = family.section(QStringLiteral(" ["), 0, 0);
        if (!families.contains(name)) families.append(name);
    }
    // Names that differ only in case compare equal at first; the second, case-sensitive test then
    // puts "Arial" before "arial", so their order is fixed.
    std::sort(families.begin(), families.end(), [](const QString& a, const QString& b) {
        int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    cmbFonts_->clear();
    cmbFonts_->addItems(families);
    int found = cmbFonts_->findText("MS Sans Serif", Qt::MatchStartsWith);
    // Without a font of that name the first family is taken; with no families at all, -1 leaves
    // the box empty and SetFont then names no family.
    cmbFonts_->setCurrentIndex(found >= 0 ? found : (cmbFonts_->count() > 0 ? 0 : -1));
    RedrawMe();
}

void TextDialog::SetFont() {
    // A size that does not read as a usable number keeps the previous font.
    bool ok = false;
    double points = cmbFontSize_->currentText().toDouble(&ok);
    if (!ok || !std::isfinite(points) || points <= 0 || points > 1000) return;
    QFont font;
    if (!cmbFonts_->currentText().isEmpty()) font.setFamily(cmbFonts_->currentText());
    font.setPointSizeF(points);
    font.setBold(chkBold_->isChecked());
    font.setItalic(chkItalic_->isChecked());
    font.setUnderline(chkUnderlined_->isChecked());
    font.setStrikeOut(chkStrikeThrough_->isChecked());
    font.setStyleStrategy(QFont::NoAntialias);
    font_ = font;
}

raster::MonoBitmap TextDialog::GlyphMask(const QString& text, const QFont& font, std::int64_t offX,
                                         std::int64_t offY) {
    raster::MonoBitmap mask(kSide, kSide);
    if (text.isEmpty() || offX >= kSide || offY >= kSide) return mask;
    QImage image = BlankImage(kSide, kSide, Qt::black);
    // Measured against the image, so the metrics use its 96 dots per inch and not the screen's.
    QFontMetricsF metrics(font, &image);
    // Text that ends before the image's left or top edge leaves it untouched;
    // this also keeps far-away offsets away from the painter.
    double width = metrics.horizontalAdvance(text) + metrics.maxWidth();
    // maxWidth and descent enlarge the estimate, so glyphs that reach beyond their advance, such
    // as slanted ones, are not dropped too early.
    double height = metrics.height() + metrics.descent();
    // With a width of 60, an offX of -100 ends at -40 and is dropped, while -50 ends at 10 and is
    // drawn. The sum is taken in double, so a 64-bit offset cannot overflow.
    if (static_cast<double>(offX) + width < 0 || static_cast<double>(offY) + height < 0)
        return mask;
    {
        QPainter p(&image);
        PrepareTextPainter(p, font, Qt::white);
        // drawText places the baseline; adding the ascent makes offY the top of the text's cell.
        p.drawText(QPointF(static_cast<double>(offX), static_cast<double>(offY) + metrics.ascent()),
                   text);
    }
    // White ink on a black ground: a grey of 128 or more counts as ink, so an in-between shade
    // still becomes a plain yes or no.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) mask.Set(x, y, qGray(image.pixel(x, y)) >= 128);
    return mask;
}

void TextDialog::RedrawMe() {
    SetFont();
    const QColor ink = ColourToQColor(NewForeColor);

    // The sample, centred in the preview.
    const QRect area = picPreview_->contentsRect();
    QImage preview = BlankImage(area.width(), area.height(), palette().color(QPalette::Window));
    {
        QPainter p(&preview);
        PrepareTextPainter(p, font_, ink);
        QFontMetricsF metrics(font_, &preview);
        // A sample wider than the preview gets a negative x and is cut evenly on both sides: 298
        // pixels of room for 400 of text give -51.
        double x = (area.width() - metrics.horizontalAdvance(kSample)) / 2.0;
        double y = (area.height() - metrics.height()) / 2.0;
        p.drawText(QPointF(x, y + metrics.ascent()), kSample);
    }
    picPreview_->SetImage(preview);

    // The Canvas with the text on it.
    result_ = document_.canvas;
    // The mask already contains the offset and covers the whole canvas, so it is stamped at 0, 0.
    // Because result_ was just reset to the canvas, text from earlier redraws does not pile up.
    StampGlyphs(result_, GlyphMask(txtText_->text(), font_, OffX, OffY), 0, 0, NewForeColor);
    picResult_->SetImage(SurfaceToImage(result_));
}

void TextDialog::OffsetChanged(QLineEdit* box, std::int32_t& offset) {
    // A number too large for the offset is refused and the old one kept.
    if (std::optional<std::int32_t> value = TypedInt32(box->text().toStdString())) offset = *value;
    RedrawMe();
}

void TextDialog::Apply() {
    // Brings result_ up to date with the document's canvas before it is copied over the whole of
    // it.
    RedrawMe();
    // The press that opened the dialog took the undo snapshot.
    edits_.Apply(kWholeCanvas, UndoStep::Skip, [this](Canvas& canvas, const raster::Rect&) {
        raster::BitBlt(canvas, 0, 0, kSide, kSide, result_, 0, 0);
    });
    // The canvas now holds this text and the next redraw starts from it, so applying again at
    // another offset adds a second copy and keeps the first.
    picOrg_->SetImage(SurfaceToImage(document_.canvas));
}

}  // namespace gc::ui
