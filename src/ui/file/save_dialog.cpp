/*
 * Asks how the document is to be written: colour depth, hotspot, optimisation and whether other
 * image sizes are kept, with a preview at the chosen depth. Run prepares the controls for one
 * request, blocks in exec() and returns result_, which OkClicked fills and which reject or
 * closeEvent marks as cancelled. A change of depth goes through SaveAsChanged into bitCnt_ and
 * arrUBnd_, which the preview and the optimise list depend on. The controls live on between runs,
 * so the depth chosen last is offered again. The window title doubles as the kind of save and must
 * be set before the rules that read it.
 */
#include "ui/file/save_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <array>
#include <vector>

#include "core/canvas/editor.h"
#include "core/canvas/typed_number.h"
#include "core/reduce/reduce.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/pixel_picture.h"
#include "ui/platform/prompter.h"

namespace gc::ui {

namespace {

constexpr int kPreviewSide = 36;  // the main window's actual-size preview, border included

// The depth and the last preview-buffer index of each entry of cmbSaveAs.
struct DepthChoice {
    int bitCnt;
    // The byte count of a 32 by 32 picture less one, with rows padded to 4 bytes: 1 bit takes 4
    // bytes a row, 128 in all, so 127; 24 bit takes 96 a row, 3072 in all, so 3071.
    int arrUBnd;
};
// The order must match the entries of cmbSaveAs, as SaveAsChanged looks up by list index.
constexpr std::array<DepthChoice, 5> kDepths{
    {{1, 127}, {4, 511}, {8, 1023}, {24, 3071}, {32, 4095}}};
// Both the index of the 32-bit entry and the length of the list without it; OfferAlphaDepth relies
// on the two being equal.
constexpr int kAlphaIndex = 4;

// The dialog's own height, and the height of the row with the keep box that
// is added below it.
constexpr int kDialogWidth = 224;
constexpr int kDialogHeight = 178;
constexpr int kKeepRowHeight = 26;

// The canvas with the key transparent, as a 32-bit file holds it.
QImage AlphaImage(const Canvas& canvas) {
    QImage image(kCanvasSide, kCanvasSide, QImage::Format_ARGB32);
    for (int y = 0; y < kCanvasSide; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kCanvasSide; ++x) {
            const Colour c = raster::Rgb24(canvas.GetPixel(x, y));
            // Key pixels get alpha 0 and let the preview's white ground show; qRgb gives all
            // others alpha 255.
            out[x] = c == TransparentKey
                         ? qRgba(0, 0, 0, 0)
                         : qRgb(raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c));
        }
    }
    return image;
}

// The bottom-up device-independent bits of a 32 by 32 picture as an image.
QImage BitsToImage(const std::vector<std::uint8_t>& bits, int depth,
                   std::span<const std::uint8_t> table) {
    QImage image(kCanvasSide, kCanvasSide, QImage::Format_RGB32);
    const int stride = DibStride(kCanvasSide, depth);
    for (int row = 0; row < kCanvasSide; ++row) {
        const std::uint8_t* line = bits.data() + static_cast<std::size_t>(row) * stride;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(kCanvasSide - 1 - row));
        for (int x = 0; x < kCanvasSide; ++x) {
            if (depth == 24) {
                // The bytes of a pixel are stored as blue, green, red.
                out[x] = qRgb(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]);
                continue;
            }
            int index = 0;
            if (depth == 8) {
                index = line[x];
            } else if (depth == 4) {
                // The left pixel of a pair is in the high half: x = 4 reads the high four bits of
                // byte 2, x = 5 the low four.
                index = (x % 2 == 0) ? line[x / 2] >> 4 : line[x / 2] & 0x0F;
            } else {
                // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 5.
                index = (line[x / 8] >> (7 - x % 8)) & 1;
            }
            // Table entries take four bytes, blue, green and red first. An index past the end of
            // the table is drawn black instead of being read.
            const auto at = static_cast<std::size_t>(index) * 4;
            out[x] = at + 2 < table.size() ? qRgb(table[at + 2], table[at + 1], table[at]) : 0;
        }
    }
    return image;
}

}  // namespace

SavePreview::SavePreview(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("picPrev"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Two pixels of frame on each side of 36 leave exactly 32 by 32 for the picture.
    setLineWidth(2);
    setFixedSize(kPreviewSide, kPreviewSide);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setCursor(Qt::CrossCursor);
}

void SavePreview::SetPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

QPoint SavePreview::InnerPosition(const QPoint& widgetPos) const {
    // Takes the same rectangle and pixel ratio as the drawing in paintEvent; the two must stay
    // alike for a click to name the pixel seen under it.
    return PixelPictureCell(contentsRect(), QSize(32, 32), devicePixelRatioF(), widgetPos);
}

void SavePreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull()) return;
    QPainter painter(this);
    DrawPixelPicture(painter, contentsRect(), picture_, devicePixelRatioF());
}

void SavePreview::mousePressEvent(QMouseEvent* event) {
    // The border is not part of the picture box's own area.
    if (!contentsRect().contains(event->position().toPoint())) return;
    emit HotspotPicked(InnerPosition(event->position().toPoint()));
}

void SavePreview::mouseMoveEvent(QMouseEvent* event) {
    // Unlike a press, a move is not tested against the border, since a drag may run out of the
    // widget while the button is held. The range is checked when OK is pressed.
    if (event->buttons() != Qt::LeftButton) return;
    emit HotspotPicked(InnerPosition(event->position().toPoint()));
}

SaveDialog::SaveDialog(const Document& document, Prompter& prompter, QWidget* owner)
    : QDialog(owner, kFixedDialogFlags), document_(document), prompter_(prompter) {
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(QStringLiteral("Save file ..."));
    setModal(true);
    setFixedSize(kDialogWidth, kDialogHeight);

    label1_ = new QLabel(QStringLiteral("Save as:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->move(8, 8);
    label1_->adjustSize();

    cmbSaveAs_ = new QComboBox(this);
    cmbSaveAs_->setObjectName(QStringLiteral("cmbSaveAs"));
    cmbSaveAs_->addItems({QStringLiteral("Black/White (1bit)"), QStringLiteral("16 colors (4bit)"),
                          QStringLiteral("256 colors (8bit)"), QStringLiteral("24 bit")});
    // 105 wide, or as wide as the style needs to show the longest depth whole
    // (the text and the frame and arrow around it), short of the preview at 152.
    cmbSaveAs_->setGeometry(16, 32, 105, 21);
    QStyleOptionComboBox option;
    // Copies the widget's current rectangle into the option, so the width of 105 has to be set
    // before this.
    option.initFrom(cmbSaveAs_);
    const int around = 105 - cmbSaveAs_->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, cmbSaveAs_)
                                 .width();
    int longest = 0;
    for (int i = 0; i < cmbSaveAs_->count(); ++i)
        longest =
            std::max(longest, cmbSaveAs_->fontMetrics().horizontalAdvance(cmbSaveAs_->itemText(i)));
    // If the edit field were 80 of the 105, around would be 25, and a longest text of 100 would
    // give a width of 125. The upper limit is 136.
    cmbSaveAs_->setGeometry(16, 32, std::clamp(longest + around, 105, 152 - 16), 21);

    picPrev_ = new SavePreview(this);
    picPrev_->move(152, 24);

    fraHotspot_ = new QGroupBox(QStringLiteral("Hotspot"), this);
    fraHotspot_->setObjectName(QStringLiteral("fraHotspot"));
    fraHotspot_->setGeometry(8, 56, 107, 54);
    label2_ = new QLabel(QStringLiteral("X:"), fraHotspot_);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(8, 24, 14, 17);
    txtHotX_ = new QLineEdit(QStringLiteral("0"), fraHotspot_);
    txtHotX_->setObjectName(QStringLiteral("txtHotX"));
    txtHotX_->setGeometry(24, 21, 25, 21);
    label3_ = new QLabel(QStringLiteral("Y:"), fraHotspot_);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setGeometry(58, 24, 14, 17);
    txtHotY_ = new QLineEdit(QStringLiteral("0"), fraHotspot_);
    txtHotY_->setObjectName(QStringLiteral("txtHotY"));
    txtHotY_->setGeometry(74, 21, 25, 21);
    fraHotspot_->hide();

    fraOptimize_ = new QGroupBox(QStringLiteral("Optimize"), this);
    fraOptimize_->setObjectName(QStringLiteral("fraOptimize"));
    fraOptimize_->setGeometry(8, 120, 97, 45);
    cmbOptimize_ = new QComboBox(fraOptimize_);
    cmbOptimize_->setObjectName(QStringLiteral("cmbOptimize"));
    cmbOptimize_->addItems(
        {QStringLiteral("None"), QStringLiteral("High"), QStringLiteral("Extreme")});
    cmbOptimize_->setGeometry(8, 17, 81, 21);
    cmbOptimize_->setEnabled(false);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(136, 114, 81, 25);
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(136, 144, 81, 25);
    cmdCancel_->setAutoDefault(false);

    // The row below the specified area, shown only when the document has
    // images of other sizes.
    chkKeepSizes_ = new QCheckBox(this);
    chkKeepSizes_->setObjectName(QStringLiteral("chkKeepSizes"));
    chkKeepSizes_->move(8, kDialogHeight + 2);
    chkKeepSizes_->hide();

    connect(cmbSaveAs_, &QComboBox::currentIndexChanged, this, &SaveDialog::SaveAsChanged);
    connect(cmdOK_, &QPushButton::clicked, this, &SaveDialog::OkClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &SaveDialog::reject);
    // A picked hotspot passes through the text boxes, so it gets the same check as a typed one.
    // With the Hotspot frame hidden the texts still change, but OkClicked does not read them.
    connect(picPrev_, &SavePreview::HotspotPicked, this, [this](QPoint p) {
        txtHotX_->setText(QStringLiteral(" %1").arg(p.x()));
        txtHotY_->setText(QStringLiteral(" %1").arg(p.y()));
    });

    // Load defaults.
    cmbSaveAs_->setCurrentIndex(1);
    cmbOptimize_->setCurrentIndex(2);
}

SaveDialogResult SaveDialog::Run(const SaveRequest& request) {
    result_ = {};
    result_.SaveChoice = 0;
    // Comes before UpdateOptimizeEnabled, which reads the title back to learn the kind of save.
    setWindowTitle(request.caption);
    fraHotspot_->setVisible(request.showHotspot);
    // Without a hotspot in the request the boxes keep the texts of the previous run.
    if (request.hotspot) {
        txtHotX_->setText(QString::number(request.hotspot->x()));
        txtHotY_->setText(QString::number(request.hotspot->y()));
    }
    // The caption is compared letter for letter, so rewording it at a caller would take the 32-bit
    // entry away.
    OfferAlphaDepth(request.caption == QStringLiteral("Save Icon") ||
                    request.caption == QStringLiteral("Save Cursor"));
    // The keep box: checked at every use, so that nothing is dropped unasked.
    const bool keep = !request.otherSizes.isEmpty();
    chkKeepSizes_->setText(QStringLiteral("Keep the other sizes (%1)").arg(request.otherSizes));
    chkKeepSizes_->setChecked(true);
    chkKeepSizes_->adjustSize();
    chkKeepSizes_->setVisible(keep);
    // Widens the dialog for a long list of sizes, with a margin of 8 on each side. The height
    // grows from 178 to 204 when the row is shown.
    const int width = keep ? std::max(kDialogWidth, chkKeepSizes_->width() + 16) : kDialogWidth;
    setFixedSize(width, kDialogHeight + (keep ? kKeepRowHeight : 0));
    // The caption decides as much as the depth, so a dialog that was last used
    // for an icon at 8 bits does not offer the method to a bitmap export.
    UpdateOptimizeEnabled();
    // Needed even if the depth is the same as last time, because the canvas may have changed
    // between runs.
    RedrawPreview();
    exec();
    return result_;
}

void SaveDialog::OfferAlphaDepth(bool offer) {
    // Changing the list runs SaveAsChanged at once. The flag keeps these changes out of
    // alphaChosen_, which records only the user's choice: after 32 bit for an icon, a bitmap
    // export shows 24 bit, and the next icon gets 32 bit again.
    adjustingList_ = true;
    // A length of 4 means the entry is absent, so repeated offers never add it twice.
    if (offer && cmbSaveAs_->count() == kAlphaIndex) {
        cmbSaveAs_->addItem(QStringLiteral("32 bit (alpha)"));
        if (alphaChosen_) cmbSaveAs_->setCurrentIndex(kAlphaIndex);
    } else if (!offer && cmbSaveAs_->count() > kAlphaIndex) {
        // A remembered "32 bit (alpha)" shows as "24 bit" where it is not offered.
        if (cmbSaveAs_->currentIndex() == kAlphaIndex) cmbSaveAs_->setCurrentIndex(3);
        cmbSaveAs_->removeItem(kAlphaIndex);
    }
    adjustingList_ = false;
}

void SaveDialog::SaveAsChanged(int index) {
    // A combo box reports -1 when it has no current entry; the depth then stays as it was.
    if (index < 0 || index >= static_cast<int>(kDepths.size())) return;
    bitCnt_ = kDepths[static_cast<std::size_t>(index)].bitCnt;
    arrUBnd_ = kDepths[static_cast<std::size_t>(index)].arrUBnd;
    if (!adjustingList_) alphaChosen_ = index == kAlphaIndex;
    UpdateOptimizeEnabled();
    RedrawPreview();
}

void SaveDialog::UpdateOptimizeEnabled() {
    const QString caption = windowTitle();
    // The optimise list is open only at 8 bits and for neither of these two captions. Disabling it
    // does not alter its selection.
    cmbOptimize_->setEnabled(caption != QStringLiteral("Save PCX") &&
                             caption != QStringLiteral("Save Bitmap") && bitCnt_ == 8);
}

void SaveDialog::RedrawPreview() {
    if (bitCnt_ == 0) {
        picPrev_->SetPicture({});
        return;
    }
    // The 32-bit preview is made straight from the canvas, as it needs neither packed bits nor a
    // colour table.
    if (bitCnt_ == 32) {
        picPrev_->SetPicture(AlphaImage(document_.canvas));
        return;
    }
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(arrUBnd_) + 1);
    // Room for 256 colours of 4 bytes, the most that a depth of 8 bits can use.
    std::array<std::uint8_t, 1024> table{};
    // If the conversion fails, the preview is emptied so that it does not show the picture of
    // another depth.
    if (!GetCanvasBits(bits, bitCnt_, document_.canvas, table)) {
        picPrev_->SetPicture({});
        return;
    }
    picPrev_->SetPicture(BitsToImage(bits, bitCnt_, table));
}

bool SaveDialog::ReadHotspot(QLineEdit* text, const QString& refusal, std::int16_t& result) {
    const double value = ReadLeadingNumber(text->text().toStdString());
    // The range is tested before rounding, so 31.4 is refused although it lies nearest to 31. On
    // refusal result is left untouched.
    if (value > 31 || value < 0) {
        prompter_.ShowMessage(this, refusal, MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }
    result = static_cast<std::int16_t>(RoundHalfEven(value));
    return true;
}

void SaveDialog::OkClicked() {
    // isHidden() reflects what Run set for the frame itself, whether or not the dialog is on the
    // screen.
    if (!fraHotspot_->isHidden()) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        // A refusal returns with the dialog still open. Both values are read before either goes
        // into result_, so a bad Y leaves no half-set hotspot.
        if (!ReadHotspot(txtHotX_, QStringLiteral("X Hotspot must be a value between 0 and 31 !"),
                         x))
            return;
        if (!ReadHotspot(txtHotY_, QStringLiteral("Y Hotspot must be a value between 0 and 31 !"),
                         y))
            return;
        result_.HotspotX = x;
        result_.HotspotY = y;
    }
    // 0 is None, 1 High and 2 Extreme. The index is passed on even while the list is disabled, as
    // it is at depths other than 8.
    result_.SaveChoice = static_cast<std::uint8_t>(cmbOptimize_->currentIndex());
    result_.BitCnt = bitCnt_;
    result_.ArrUBnd = arrUBnd_;
    // The box stays checked when hidden, so its visibility has to be tested as well.
    result_.KeepOtherSizes = !chkKeepSizes_->isHidden() && chkKeepSizes_->isChecked();
    accept();
}

// Reached from the Cancel button and also from Escape, which QDialog turns into reject().
void SaveDialog::reject() {
    result_.SaveChoice = kCancelled;
    QDialog::reject();
}

void SaveDialog::closeEvent(QCloseEvent* event) {
    // The close box: cancelled, and the owner destroys the dialog afterwards.
    result_.SaveChoice = kCancelled;
    // Set before the base class ends the dialog, so it already holds when exec() returns; a plain
    // Cancel does not set it.
    closedByUser_ = true;
    QDialog::closeEvent(event);
}

}  // namespace gc::ui
