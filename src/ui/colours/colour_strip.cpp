/*
 * Builds the colour strip: two swatches for the editor's left and right colours, a set of wells to
 * choose from, and a thumbnail that opens the chart on hover. The editor holds the current
 * colours. A click on a well or a pick in the chart changes them there first, then RefreshSwatches
 * copies them to the swatches and coloursChanged is emitted. A double-click changes the well's own
 * colour through the colour dialog.
 */
#include "ui/colours/colour_strip.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/colours/colour_chart.h"
#include "ui/colours/colour_dialog.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

constexpr int kBoxSide = 17;

}  // namespace

ColourBox::ColourBox(const QString& name, raster::Colour colour, QWidget* parent)
    : QFrame(parent), colour_(colour) {
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    resize(kBoxSide, kBoxSide);
}

void ColourBox::SetColour(raster::Colour colour) {
    colour_ = raster::Rgb24(colour);
    update();
}

void ColourBox::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.fillRect(contentsRect(), ColourToQColor(colour_));
    }
    QFrame::paintEvent(event);
}

ColourWell::ColourWell(int index, raster::Colour colour, QWidget* parent)
    : ColourBox(QString("picColor_%1").arg(index), colour, parent), index_(index) {}

// Sent for any button; WellReleased sorts out which ones count. Qt delivers the release to the
// well that was pressed, even when the pointer has moved off it.
void ColourWell::mouseReleaseEvent(QMouseEvent* event) { emit Released(index_, event->button()); }

void ColourWell::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DoubleClicked(index_);
}

ChartThumbnail::ChartThumbnail(const QImage& picture, QWidget* parent)
    : QFrame(parent), picture_(picture) {
    setObjectName("picPalette");
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setMouseTracking(true);
    // The panel frame is two pixels thick on each side, so four more pixels leave the picture
    // exactly its own size inside.
    resize(kThumbnailWidth + 4, kThumbnailHeight + 4);
}

void ChartThumbnail::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        p.drawImage(contentsRect().topLeft(), picture_);
    }
    QFrame::paintEvent(event);
}

void ChartThumbnail::mouseMoveEvent(QMouseEvent*) { emit Hovered(); }

ColourStrip::ColourStrip(QWidget* picColors, Editor& editor, Prompter& prompter, QWidget* owner)
    : QObject(picColors),
      picColors_(picColors),
      editor_(editor),
      prompter_(prompter),
      owner_(owner) {
    picture2_ = new QWidget(picColors);
    picture2_->setObjectName("Picture2");
    picture2_->setGeometry(8, 8, 33, 33);
    picture2_->setAutoFillBackground(true);
    QPalette grey = picture2_->palette();
    grey.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    picture2_->setPalette(grey);
    picLeftButton_ = new ColourBox("picLeftButton", editor.LeftColour, picture2_);
    // Both swatches are 17 pixels square and offset by 6, so they share an 11 by 11 area; the
    // right one shows only along its right and bottom edges.
    picLeftButton_->move(4, 4);
    picRightButton_ = new ColourBox("picRightButton", editor.RightColour, picture2_);
    picRightButton_->move(10, 10);
    picLeftButton_->raise();  // the left swatch lies over the right one

    // Design colours; the start-up fills wells 0 to 15 and 20 (FillWells).
    static const std::array<std::uint8_t, 64> kNoTable{};
    const std::array<raster::Colour, kWellCount> colours = StartupWellColours(kNoTable);
    for (int i = 0; i < kWellCount; ++i) {
        auto* well = new ColourWell(i, colours[i], picColors);
        const WellPosition at = WellPositionOf(i);
        well->move(at.x, at.y);
        connect(well, &ColourWell::Released, this, &ColourStrip::WellReleased);
        connect(well, &ColourWell::DoubleClicked, this, &ColourStrip::WellDoubleClicked);
        wells_[i] = well;
    }
    auto* label = new QLabel("Transparent:", picColors);
    label->setObjectName("lblTransparent");
    label->move(224, 8);
    label->adjustSize();
    // The label was created after the wells and would lie on top where they meet, so the well is
    // brought back above it.
    wells_[kTransparentWell]->raise();

    // The chart itself is drawn when the pop-up first opens.
    thumbnail_ = new ChartThumbnail(SurfaceToImage(StoredChartThumbnail()), picColors);
    thumbnail_->move(328, 8);
    connect(thumbnail_, &ChartThumbnail::Hovered, this, &ColourStrip::OpenChart);
}

void ColourStrip::FillWells(std::span<const std::uint8_t, 64> standardPalette16) {
    const std::array<raster::Colour, kWellCount> colours = StartupWellColours(standardPalette16);
    // Other wells keep their colours, including those the user has chosen by double-click.
    for (int i = 0; i < 16; ++i) wells_[i]->SetColour(colours[i]);
    wells_[kTransparentWell]->SetColour(colours[kTransparentWell]);
}

void ColourStrip::RefreshSwatches() {
    picLeftButton_->SetColour(editor_.LeftColour);
    picRightButton_->SetColour(editor_.RightColour);
}

void ColourStrip::WellReleased(int index, Qt::MouseButton button) {
    const raster::Colour colour = wells_[index]->Colour();
    if (button == Qt::LeftButton)
        editor_.LeftColour = colour;
    else if (button == Qt::RightButton)
        editor_.RightColour = colour;
    else
        return;
    RefreshSwatches();
    emit coloursChanged();
}

void ColourStrip::WellDoubleClicked(int index) {
    // The user cannot recolour the transparent well; FillWells still can. For the rest, the first
    // click of the double-click has already put the well's old colour into LeftColour by the time
    // the dialog opens.
    if (index == kTransparentWell) return;
    if (std::optional<raster::Colour> chosen = ShowColorDialog(prompter_, owner_))
        wells_[index]->SetColour(*chosen);
}

void ColourStrip::OpenChart() {
    // Hovered comes with each mouse move over the thumbnail, so a popup that is already open must
    // turn the later ones away.
    if (popup_) return;
    // Made once and kept for later openings. The popup reads this surface by reference, so it must
    // stay unchanged while the popup is open.
    if (chart_.IsNull()) chart_ = MakeColourChart();
    popup_ = new ColourChartPopup(thumbnail_, editor_, chart_);
    // The popup has already written the picked colour to the editor, so only the swatches and the
    // listeners need to catch up.
    connect(popup_, &ColourChartPopup::colourPicked, this, [this] {
        RefreshSwatches();
        emit coloursChanged();
    });
    connect(popup_, &ColourChartPopup::closed, this, &ColourStrip::chartClosed);
    popup_->show();
}

void ColourStrip::PaintHighlight(QPainter& painter, int stripWidth, int leftColumnWidth) {
    // The white line is two pixels high and starts two pixels inside the left column. With a strip
    // of 400 and a column of 50 it runs from 48 for 352 pixels; a strip of 48 or less gets none.
    const int left = leftColumnWidth - 2;
    if (stripWidth > left) painter.fillRect(left, 0, stripWidth - left, 2, Qt::white);
}

}  // namespace gc::ui
