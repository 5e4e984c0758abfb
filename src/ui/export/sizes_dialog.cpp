/*
 * Lets the user pick icon sizes and a bitmap depth while a live preview shows each picked size.
 * The constructor ticks the sizes read from the settings, then calls Changed, which also runs on
 * each later tick or depth change and redraws the whole strip from the editor's canvas. Sizes and
 * Depth read the widgets directly, so no second copy of the choice can go stale. Only OK writes
 * the sizes back to the settings; the depth is not stored.
 */
#include "ui/export/sizes_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include "core/canvas/editor.h"
#include "core/canvas/picture_sizes.h"
#include "core/iconfile/icon_sizes.h"
#include "core/reduce/reduce.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/registry.h"

namespace gc::ui {

namespace {

const QString kSizesKey = QStringLiteral("Icon sizes");
const QString kSizesValue = QStringLiteral("Sizes");
// Parallel to the entries of cmbDepth_: the list index picks the depth, so index 3, "32 bit
// (alpha)", gives 32. Reorder both together.
constexpr int kDepths[] = {4, 8, 24, 32};
// Room for ten sizes with nine gaps of 6 pixels: 724 + 54 = 778. With all ticked, 256 starts at x
// = 522 and ends exactly at the strip's edge.
constexpr int kPreviewWidth = 16 + 20 + 24 + 32 + 40 + 48 + 64 + 96 + 128 + 256 + 9 * 6;

// One size as the file will hold it: 128 and 256 with alpha, the others at
// the depth (the key transparent, by coverage at 32 bits, by the half rule
// otherwise, and reduced to the standard table at 4 and 8 bits).
QImage SizeImage(const Canvas& canvas, int side, int depth) {
    // The side can overrule the depth: at depth 8, a side of 256 still takes the coverage rule and
    // skips the colour reduction below, while 48 is thresholded and reduced.
    const bool alpha = depth == 32 || StoredAsPng(side);
    const AlphaPicture picture = ScalePicture(canvas, TransparentKey, side,
                                              alpha ? AlphaRule::Coverage : AlphaRule::Threshold);
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            Colour c = picture.ColourAt(x, y);
            if (!alpha && depth <= 8) c = ReductionTable(depth)[ReduceColour(depth, c)];
            out[x] = qRgba(raster::RedOf(c), raster::GreenOf(c), raster::BlueOf(c),
                           picture.AlphaAt(x, y));
        }
    }
    return image;
}

}  // namespace

std::vector<int> SizesDialog::RememberedSizes() {
    std::vector<int> sizes;
    // The stored text is a comma-separated list that may have been edited by hand. Text that is no
    // number turns into 0 and meets the same size check, and repeats are dropped, so "48,16,48"
    // yields 16 and 48.
    for (const QString& item :
         RegReadString(kSizesKey, kSizesValue).split(u',', Qt::SkipEmptyParts)) {
        const int side = item.toInt();
        if (IsIconSize(side) && std::find(sizes.begin(), sizes.end(), side) == sizes.end())
            sizes.push_back(side);
    }
    if (sizes.empty()) sizes = {16, 24, 32, 48, 256};
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

SizesDialog::SizesDialog(const Editor& editor, QWidget* owner)
    : QDialog(owner, kFixedDialogFlags), editor_(editor) {
    setObjectName(QStringLiteral("frmSizes"));
    setWindowTitle(QStringLiteral("Icon with several sizes"));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Sizes"), this);
    frame->setObjectName(QStringLiteral("fraSizes"));
    frame->setGeometry(8, 8, 10 * 62 + 8, 48);
    const std::vector<int> remembered = RememberedSizes();
    for (std::size_t i = 0; i < kIconSizes.size(); ++i) {
        const int side = kIconSizes[i];
        auto* box = new QCheckBox(QString::number(side), frame);
        box->setObjectName(QStringLiteral("chkSize%1").arg(side));
        box->setGeometry(8 + 62 * static_cast<int>(i), 20, 58, 21);
        box->setChecked(std::find(remembered.begin(), remembered.end(), side) != remembered.end());
        // Connected after setChecked, because Changed uses cmbDepth_, picPreview_ and cmdOK_,
        // which do not exist yet at this point. The depth list below follows the same order.
        connect(box, &QCheckBox::toggled, this, &SizesDialog::Changed);
        boxes_[i] = box;
    }

    auto* label = new QLabel(QStringLiteral("Depth of the bitmap images:"), this);
    label->setObjectName(QStringLiteral("lblDepth"));
    label->move(8, 68);
    label->adjustSize();
    cmbDepth_ = new QComboBox(this);
    cmbDepth_->setObjectName(QStringLiteral("cmbDepth"));
    cmbDepth_->addItems({QStringLiteral("16 colors (4bit)"), QStringLiteral("256 colors (8bit)"),
                         QStringLiteral("24 bit"), QStringLiteral("32 bit (alpha)")});
    cmbDepth_->setCurrentIndex(3);
    cmbDepth_->move(label->x() + label->width() + 8, 64);
    cmbDepth_->adjustSize();
    connect(cmbDepth_, &QComboBox::currentIndexChanged, this, &SizesDialog::Changed);

    picPreview_ = new QLabel(this);
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    picPreview_->setGeometry(8, 100, kPreviewWidth, 256);
    picPreview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // QRect's right is the last pixel inside, hence the + 1 in the button positions. The preview
    // ends at 8 + 778 - 1 = 785, so Cancel starts at 705 and OK at 616, 8 pixels apart.
    const int right = std::max(frame->geometry().right(), picPreview_->geometry().right());
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(right - 2 * 81 - 8 + 1, 366, 81, 25);
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(right - 81 + 1, 366, 81, 25);
    cmdCancel_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &SizesDialog::OkClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &SizesDialog::reject);

    setFixedSize(right + 9, 399);
    Changed();
    CentreOnScreen(*this);
}

QCheckBox* SizesDialog::SizeBox(int side) const {
    for (std::size_t i = 0; i < kIconSizes.size(); ++i)
        if (kIconSizes[i] == side) return boxes_[i];
    return nullptr;
}

std::vector<int> SizesDialog::Sizes() const {
    std::vector<int> sizes;
    for (std::size_t i = 0; i < kIconSizes.size(); ++i)
        if (boxes_[i]->isChecked()) sizes.push_back(kIconSizes[i]);
    return sizes;
}

// The index is -1 when nothing is selected; the clamp then gives the first depth, 4.
int SizesDialog::Depth() const { return kDepths[std::max(0, cmbDepth_->currentIndex())]; }

// The chosen sizes side by side at actual size, on the dialog's background,
// bottoms aligned.
void SizesDialog::Changed() {
    const std::vector<int> sizes = Sizes();
    // An icon needs at least one size, so OK is off while nothing is ticked and OkClicked has no
    // empty list to store.
    cmdOK_->setEnabled(!sizes.empty());
    QImage strip(kPreviewWidth, 256, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (const int side : sizes) {
        painter.drawImage(x, 256 - side, SizeImage(editor_.document.canvas, side, Depth()));
        x += side + 6;
    }
    painter.end();
    picPreview_->setPixmap(QPixmap::fromImage(strip));
}

void SizesDialog::OkClicked() {
    QStringList remembered;
    for (const int side : Sizes()) remembered << QString::number(side);
    RegWriteString(kSizesKey, kSizesValue, remembered.join(u','));
    accept();
}

}  // namespace gc::ui
