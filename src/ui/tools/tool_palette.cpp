/*
 * Builds the twelve tool buttons and the five option panels inside picLeft and turns clicks on
 * them into changes of the tool options. A click on a button reaches ChooseToolIndex, which
 * switches the tool, reports the changed area to edits_ and shows the panel that belongs to the
 * tool, if there is one. A press on a panel goes out as the Pressed signal to PanelPressed; if it
 * yields a value, the panel takes it as its mark and repaints. Panels draw a cached picture and
 * invert the marked box on a copy of it.
 */
#include "ui/tools/tool_palette.h"

#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "ui/edit/edit_path.h"
#include "ui/tools/tool_pictures.h"

namespace gc::ui {

namespace {

constexpr int kButtonSide = 25;
// All panels share this place in picLeft, so at most one should be visible at a time.
constexpr int kPanelX = 10;
constexpr int kPanelY = 168;
constexpr int kPanelBorder = 2;

constexpr std::array<OptionPanel, 5> kPanels = {OptionPanel::picTool1, OptionPanel::picTool5,
                                                OptionPanel::picTool6, OptionPanel::picTool8,
                                                OptionPanel::picTool9};

const char* PanelName(OptionPanel panel) {
    switch (panel) {
        case OptionPanel::picTool1:
            return "picTool1";
        case OptionPanel::picTool5:
            return "picTool5";
        case OptionPanel::picTool6:
            return "picTool6";
        case OptionPanel::picTool8:
            return "picTool8";
        case OptionPanel::picTool9:
            return "picTool9";
        case OptionPanel::None:
            break;
    }
    return "";
}

unsigned ToPointerButton(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return kButtonLeft;
        case Qt::RightButton:
            return kButtonRight;
        case Qt::MiddleButton:
            return kButtonMiddle;
        case Qt::NoButton:
            return kButtonNone;
        default:
            return kButtonOther;
    }
}

}  // namespace

OptionPanelBox::OptionPanelBox(OptionPanel panel, const ToolOptions& options, QWidget* parent)
    : QFrame(parent), panel_(panel), options_(options) {
    setObjectName(PanelName(panel));
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The WinPanel frame is two pixels wide on each side, so the contents area is exactly the size
    // of the picture, and presses and drawing share one set of coordinates.
    setGeometry(kPanelX, kPanelY, kOptionPanelWidth + 2 * kPanelBorder,
                kOptionPanelHeight + 2 * kPanelBorder);
    hide();  // the picture is drawn on the first paint
}

void OptionPanelBox::MakePicture() {
    picture_ = OptionPanelPicture(panel_, palette().color(QPalette::Button),
                                  palette().color(QPalette::ButtonText));
}

std::optional<int> OptionPanelBox::Mark() const {
    // The fill-style panel always marks the current shape tool's style.
    if (panel_ == OptionPanel::picTool9) return MarkedOption(options_, panel_);
    return mark_;
}

void OptionPanelBox::SetMark(int value) {
    // For picTool9 this value is stored but not shown, as Mark asks the options instead; the
    // repaint is still needed.
    mark_ = value;
    update();
}

void OptionPanelBox::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (picture_.isNull()) MakePicture();
    // The copy shares its pixels with picture_ until setPixel detaches it, so the cached picture
    // stays free of marks.
    QImage shown = picture_;
    if (std::optional<int> mark = Mark()) {
        // The marked box is filled in the ink colour; the picture shows through
        // in the panel colour.
        const MarkBox box = OptionMarkBox(panel_, *mark, kOptionPanelWidth, kOptionPanelHeight);
        const QRgb ink = palette().color(QPalette::ButtonText).rgb();
        const QRgb paper = palette().color(QPalette::Button).rgb();
        const int left = static_cast<int>(std::lround(box.left));
        const int top = static_cast<int>(std::lround(box.top));
        const int right = static_cast<int>(std::lround(box.right));
        const int bottom = static_cast<int>(std::lround(box.bottom));
        // Right and bottom are exclusive: a box from 1.6 to 9.4 rounds to 2 and 9 and covers
        // columns 2 to 8. Parts outside the picture are cut off. Only pixels of exactly the ink
        // colour turn to paper; the others become ink.
        for (int y = std::max(top, 0); y < std::min(bottom, shown.height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, shown.width()); ++x)
                shown.setPixel(x, y, shown.pixel(x, y) == ink ? paper : ink);
    }
    QPainter p(this);
    p.drawImage(contentsRect().topLeft(), shown);
}

void OptionPanelBox::mousePressEvent(QMouseEvent* event) {
    // Taken relative to the picture's corner inside the frame, which is the origin
    // PressOptionPanel is given.
    const QPointF at = event->position() - QPointF(contentsRect().topLeft());
    emit Pressed(ToPointerButton(event->button()), at.x(), at.y());
}

void OptionPanelBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) picture_ = QImage();  // redrawn on the next paint
    QFrame::changeEvent(event);
}

ToolPalette::ToolPalette(QWidget* picLeft, ToolOptions& options, Selection& selection,
                         EditPath& edits, QWidget* focusTarget)
    : QObject(picLeft),
      options_(options),
      selection_(selection),
      edits_(edits),
      focusTarget_(focusTarget) {
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < 12; ++i) {
        auto* button = new QToolButton(picLeft);
        button->setObjectName(QString("optTool_%1").arg(i));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(ToolButtonIcon(i));
        button->setIconSize(QSize(kToolPictureSide, kToolPictureSide));
        // Two columns, six rows: button 5 sits at x 32, y 8 + 24 * 2 = 56. The step of 24 is one
        // less than the button's side, so neighbours overlap by a pixel.
        button->setGeometry(i % 2 == 0 ? 8 : 32, 8 + 24 * (i / 2), kButtonSide, kButtonSide);
        // The id is the button's index, which ChooseToolIndex turns back into a ToolKind.
        group_->addButton(button, i);
        // The grid keeps the keyboard focus, so Delete and Escape reach it.
        connect(button, &QToolButton::pressed, this, [this] {
            if (focusTarget_) focusTarget_->setFocus(Qt::OtherFocusReason);
        });
        buttons_[i] = button;
    }
    buttons_[static_cast<int>(options.CurrentTool)]->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &ToolPalette::ChooseToolIndex);

    for (std::size_t i = 0; i < kPanels.size(); ++i) {
        auto* box = new OptionPanelBox(kPanels[i], options, picLeft);
        connect(
            box, &OptionPanelBox::Pressed, this,
            [this, box](unsigned button, double x, double y) { PanelPressed(box, button, x, y); });
        panels_[i] = box;
    }
    ShowPanelFor(options.CurrentTool);
}

OptionPanelBox* ToolPalette::PanelBox(OptionPanel panel) const {
    for (OptionPanelBox* box : panels_)
        if (box->Panel() == panel) return box;
    return nullptr;
}

void ToolPalette::StartupPresses() {
    // Takes the same path as a mouse press at each picture's top-left corner, hidden panels
    // included, so options and marks are set together.
    for (OptionPanel panel : kPanels) PanelPressed(PanelBox(panel), kButtonLeft, 0, 0);
}

void ToolPalette::ChooseToolIndex(int index) {
    if (index < 0 || index >= 12) return;
    const auto tool = static_cast<ToolKind>(index);
    for (OptionPanelBox* box : panels_) box->hide();
    // Needed when the call comes from code and not from a click. setChecked does not make the
    // group emit idClicked, so this cannot lead back here.
    if (!buttons_[index]->isChecked()) buttons_[index]->setChecked(true);
    edits_.Changed(ChooseTool(options_, selection_, tool));
    ShowPanelFor(tool);
    if (focusTarget_) focusTarget_->setFocus(Qt::OtherFocusReason);
}

void ToolPalette::ShowPanelFor(ToolKind tool) {
    // For OptionPanel::None no box matches, and all of them are hidden.
    const OptionPanel shown = PanelForTool(tool);
    for (OptionPanelBox* box : panels_) {
        box->setVisible(box->Panel() == shown);
        if (box->Panel() == shown) box->update();  // picTool9 marks the new tool's style
    }
}

void ToolPalette::PanelPressed(OptionPanelBox* box, unsigned button, double x, double y) {
    if (!box) return;
    // Without a value the panel keeps its old mark.
    if (std::optional<int> value = PressOptionPanel(options_, box->Panel(), button, x, y,
                                                    kOptionPanelWidth, kOptionPanelHeight))
        box->SetMark(*value);
}

}  // namespace gc::ui
