/*
 * Lets the user load a picture, mark a rectangle on it by dragging or typing, and see the 32 by 32
 * result as it changes. The corners x1_ to y2_ are the state that everything shares: the number
 * boxes write them through NumberChanged, and a drag in the view writes them directly and copies
 * them into the boxes when it ends. Both routes end in ReDraw, which renews the outline and the
 * result preview. The view paints from a pointer to the dialog's own picture_, so the dialog has
 * to size it and repaint it after each load. Import squeezes once more, stores the outcome for the
 * caller and closes the window.
 */
#include "ui/file/import_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>

#include "core/canvas/typed_number.h"
#include "ui/effects/image_box.h"
#include "ui/file/picture_import.h"
#include "ui/platform/file_filter.h"
#include "ui/platform/fixed_dialog.h"
#include "ui/platform/prompter.h"
#include "ui/platform/surface_image.h"

namespace gc::ui {

namespace {

constexpr int kBoxWidth = 48;
constexpr int kBoxHeight = 22;
constexpr int kButtonHeight = 25;
constexpr int kResultSide = 36;  // the main window's actual-size preview

// The open dialog's filter: the usual picture types (by content, so these
// only choose what is listed), with the spellings users expect beside each.
QString ImportFilter() {
    return FileFilterText({
        {"Supported pictures", "*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.jpe;*.png;*.wmf;*.emf"},
        {"Windows Bitmaps (*.bmp;*.dib)", "*.bmp;*.dib"},
        {"Compuserve GIF (*.gif)", "*.gif"},
        {"JPEG bitmaps (*.jpg)", "*.jpg;*.jpeg;*.jpe"},
        {"PNG pictures (*.png)", "*.png"},
        {"Windows Metafiles (*.wmf;*.emf)", "*.wmf;*.emf"},
        {"All files (*.*)", "*.*"},
    });
}

// The validator lets only digits or an empty box be typed, so a minus sign never gets in, and nine
// digits reach at most 999999999, below the 32-bit limit of 2147483647.
QLineEdit* NumberBox(const char* name, const char* text, QWidget* parent) {
    auto* box = new QLineEdit(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    box->setMaxLength(9);  // always fits a 32-bit number
    return box;
}

// Both ends are allowed because high is an excluded edge: with a width of 200, 250 becomes 200 and
// -5 becomes 0. The inner max keeps the bounds in the order std::clamp requires.
int Clamp(int v, int high) { return std::clamp(v, 0, std::max(0, high)); }

}  // namespace

ImportDialog::ImportDialog(Prompter& prompter, QWidget* owner)
    : QDialog(owner), prompter_(prompter) {
    setObjectName(QStringLiteral("frmImport"));
    setWindowTitle(QStringLiteral("Import Picture"));
    setSizeGripEnabled(true);

    lblFull_ = new QLabel(QStringLiteral("Full picture:"), this);
    lblFull_->move(8, 4);
    picture1_ = new QFrame(this);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture1_->move(8, 22);
    // Clips the picture: picFull_ is its child, as large as the picture, and is shifted to
    // negative positions behind it.
    auto* viewport = new QWidget(picture1_);
    viewport->setObjectName(QStringLiteral("viewport"));
    picFull_ = new PictureView(*this, viewport);
    scrHorizontal_ = new QScrollBar(Qt::Horizontal, picture1_);
    scrHorizontal_->setObjectName(QStringLiteral("scrHorizontal"));
    scrVertical_ = new QScrollBar(Qt::Vertical, picture1_);
    scrVertical_->setObjectName(QStringLiteral("scrVertical"));
    for (QScrollBar* bar : {scrHorizontal_, scrVertical_}) {
        bar->setRange(0, 1);
        bar->setPageStep(10);
        bar->setEnabled(false);
    }
    connect(scrHorizontal_, &QScrollBar::valueChanged, this,
            [this](int v) { picFull_->move(-v, picFull_->y()); });
    connect(scrVertical_, &QScrollBar::valueChanged, this,
            [this](int v) { picFull_->move(picFull_->x(), -v); });

    lblResult_ = new QLabel(QStringLiteral("Result:"), this);
    picResult_ = new ImageBox(QStringLiteral("picResult"), this);
    picResult_->resize(kResultSide, kResultSide);
    QImage white(kCanvasSide, kCanvasSide, QImage::Format_RGB32);
    white.fill(Qt::white);
    picResult_->SetImage(white);

    const char* captions[] = {"X1:", "Y1:", "X2:", "Y2:"};
    for (int i = 0; i < 4; ++i) lblNumbers_[i] = new QLabel(QLatin1String(captions[i]), this);
    // The boxes are connected only after these texts are set, so the texts must be kept equal to
    // the initial x1_, y1_, x2_ and y2_ in the header by hand.
    txtLeft_ = NumberBox("txtLeft", "0", this);
    txtTop_ = NumberBox("txtTop", "0", this);
    txtWidth_ = NumberBox("txtWidth", "32", this);
    txtHeight_ = NumberBox("txtHeight", "3", this);
    // txtWidth_ and txtHeight_ hold the right and bottom edges, not sizes.
    const std::pair<QLineEdit*, int*> boxes[] = {
        {txtLeft_, &x1_}, {txtTop_, &y1_}, {txtWidth_, &x2_}, {txtHeight_, &y2_}};
    for (const auto& [box, value] : boxes) {
        box->resize(kBoxWidth, kBoxHeight);
        connect(box, &QLineEdit::textChanged, this,
                [this, box = box, value = value] { NumberChanged(box, *value); });
    }

    cmdSelect_ = new QPushButton(QStringLiteral("Select picture"), this);
    cmdSelect_->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect_->resize(110, kButtonHeight);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a number box would
    // then press one.
    cmdSelect_->setAutoDefault(false);
    cmdImport_ = new QPushButton(QStringLiteral("Import"), this);
    cmdImport_->setObjectName(QStringLiteral("cmdImport"));
    cmdImport_->resize(75, kButtonHeight);
    cmdImport_->setAutoDefault(false);
    connect(cmdSelect_, &QPushButton::clicked, this, &ImportDialog::SelectPicture);
    connect(cmdImport_, &QPushButton::clicked, this, &ImportDialog::Import);

    resize(370, 370);
    CentreOnScreen(*this);
    // A hidden widget gets its resize event only when it is shown, so the children are placed here
    // for use before that.
    LayOut();
}

ImportDialog::~ImportDialog() = default;

void ImportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only the first show asks for a file; hiding and showing the dialog again does not.
    if (!firstShow_) return;
    firstShow_ = false;
    // The open dialog comes up at once; cancelling it closes the window.
    QTimer::singleShot(0, this, [this] {
        // A picture loaded before the first show is kept without asking. A file that cannot be
        // read leaves no picture either, so it closes the window just as cancelling does.
        if (!HasPicture()) SelectPicture();
        if (!HasPicture()) reject();
    });
}

void ImportDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOut();
}

void ImportDialog::SelectPicture() {
    const QString path =
        prompter_.ShowOpenDialog(this, ImportFilter(), QStringLiteral("Import Picture"));
    if (!path.isEmpty()) LoadPicture(path);
}

bool ImportDialog::LoadPicture(const QString& path) {
    ImportPicture loaded = ReadImportPicture(path);
    if (loaded.image.isNull()) {
        prompter_.ShowMessage(this, loaded.error, MessageIcon::Error);
        return false;
    }
    picture_ = std::move(loaded.image);
    // Zero is valid in the old and the new scroll range, so the later change of range cannot shift
    // the new picture.
    scrHorizontal_->setValue(0);
    scrVertical_->setValue(0);
    // The pointer stays the same from load to load, as picture_ is a member; the call is still
    // needed for the repaint it asks for.
    picFull_->SetPicture(&picture_);
    picFull_->setGeometry(0, 0, picture_.width(), picture_.height());
    ReDraw();
    ArrangeScrollBars();
    return true;
}

std::optional<Canvas> ImportDialog::Squeezed() const {
    if (!HasPicture()) return std::nullopt;
    return SqueezeImage(picture_, Numbers());
}

// value is the corner member tied to this box in the constructor. It is not limited to the picture
// here: 500 typed over a picture 200 wide stays 500, and the squeeze does the clamping.
void ImportDialog::NumberChanged(QLineEdit* box, int& value) {
    value = TypedInt32(box->text().toStdString()).value_or(0);
    ReDraw();
}

// Width 1 is the outline at rest, so this also thins the one left by a drag. When the rectangle
// gives no result, the preview keeps its last image.
void ImportDialog::ReDraw() {
    picFull_->SetOutline(Numbers(), 1);
    if (const auto squeezed = Squeezed()) picResult_->SetImage(SurfaceToImage(*squeezed));
}

// The range is the part that does not fit: a picture 500 wide in a viewport of 280 scrolls from 0
// to 220. If the window grows, setRange lowers a value that is now too high, and the valueChanged
// connection moves the picture back with it.
void ImportDialog::ArrangeScrollBars() {
    const QWidget* viewport = picFull_->parentWidget();
    const int w = HasPicture() ? picture_.width() : 0, h = HasPicture() ? picture_.height() : 0;
    const int horizontal = w - viewport->width(), vertical = h - viewport->height();
    scrHorizontal_->setRange(0, std::max(horizontal, 0));
    scrHorizontal_->setEnabled(horizontal > 0);
    scrVertical_->setRange(0, std::max(vertical, 0));
    scrVertical_->setEnabled(vertical > 0);
}

void ImportDialog::LayOut() {
    const int w = width(), h = height();
    // At the initial 370 by 370 this gives 299 by 313; the floor of 40 keeps room for the bars in
    // a tiny window.
    picture1_->resize(std::max(40, w - picture1_->x() - kBoxWidth - 15),
                      std::max(40, h - picture1_->y() - kButtonHeight - 10));
    cmdSelect_->move(8, h - kButtonHeight - 5);
    cmdImport_->move(w - cmdImport_->width() - 5, h - kButtonHeight - 5);
    lblResult_->move(w - kResultSide - 10, 4);
    picResult_->move(w - kResultSide - 5, 22);
    QLineEdit* const boxes[] = {txtLeft_, txtTop_, txtWidth_, txtHeight_};
    // The labels stand at 68, 110, 152 and 194, each with its box 16 lower.
    for (int i = 0, y = 22 + kResultSide + 10; i < 4; ++i, y += 42) {
        lblNumbers_[i]->move(w - kBoxWidth - 10, y);
        boxes[i]->move(w - kBoxWidth - 5, y + 16);
    }
    // The bars inside Picture1's border; the picture is seen through the rest.
    const QRect inner = picture1_->contentsRect();
    const int bar = scrVertical_->sizeHint().width();
    const int barHeight = scrHorizontal_->sizeHint().height();
    // QRect::right() is the last column inside, hence the + 1. Each bar stops short of the other,
    // which leaves the corner between them free.
    scrVertical_->setGeometry(inner.right() + 1 - bar, inner.top(), bar,
                              inner.height() - barHeight);
    scrHorizontal_->setGeometry(inner.left(), inner.bottom() + 1 - barHeight, inner.width() - bar,
                                barHeight);
    picFull_->parentWidget()->setGeometry(inner.left(), inner.top(), inner.width() - bar,
                                          inner.height() - barHeight);
    // Has to come last, as it reads the viewport size set just above.
    ArrangeScrollBars();
}

void ImportDialog::Import() {
    // The dialog is accepted even when this holds nothing, so the caller must test Result().
    result_ = Squeezed();
    accept();
}

// Sets one corner only; the opposite one keeps its earlier value until the first DragMove. The
// boxes and the result preview wait for DragEnd.
void ImportDialog::DragStart(QPoint at) {
    x1_ = at.x();
    y1_ = at.y();
    picFull_->SetOutline(Numbers(), 3);
}

void ImportDialog::DragMove(QPoint at) {
    // Qt keeps sending moves while the button is held outside the view, so the position can lie
    // beyond the picture on any side.
    x2_ = Clamp(at.x(), picture_.width());
    y2_ = Clamp(at.y(), picture_.height());
    picFull_->SetOutline(Numbers(), 3);
}

void ImportDialog::DragEnd(QPoint at) {
    x2_ = Clamp(at.x(), picture_.width());
    y2_ = Clamp(at.y(), picture_.height());
    const int values[] = {x1_, y1_, x2_, y2_};
    QLineEdit* boxes[] = {txtLeft_, txtTop_, txtWidth_, txtHeight_};
    for (int i = 0; i < 4; ++i) boxes[i]->setText(QString::number(values[i]));
    // setText with an unchanged text emits no signal, so if all four numbers stayed the same
    // nothing else would bring the outline back from width 3 to 1.
    ReDraw();
}

PictureView::PictureView(ImportDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("picFull"));
    // Qt may skip erasing the background, because paintEvent starts by filling the whole exposed
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::SetPicture(const QImage* picture) {
    picture_ = picture;
    update();
}

// The corners may come in any order, as a drag can run up or left. The margin leaves room for the
// pen: 10 to 42 at width 3 gives a start of 7 and a size of 38.
QRect PictureView::OutlineArea() const {
    const raster::Rect r = outline_.Normalised();
    return QRect(r.left, r.top, r.Width(), r.Height())
        .adjusted(-outlineWidth_, -outlineWidth_, outlineWidth_, outlineWidth_);
}

void PictureView::SetOutline(const raster::Rect& rect, int width) {
    // Only the four sides of the old and the new outline are drawn again.
    auto sides = [this] {
        const QRect a = OutlineArea();
        // Each strip covers the edge and outlineWidth_ pixels on either side of it, 7 in all for
        // width 3.
        const int m = 2 * outlineWidth_ + 1;
        QRegion region(a.left(), a.top(), a.width(), m);
        region += QRect(a.left(), a.bottom() - m + 1, a.width(), m);
        region += QRect(a.left(), a.top(), m, a.height());
        region += QRect(a.right() - m + 1, a.top(), m, a.height());
        return region;
    };
    // Must be taken before the members change, since sides() reads them; otherwise the old outline
    // would stay on the screen.
    QRegion dirty = sides();
    outline_ = rect;
    outlineWidth_ = width;
    dirty += sides();
    update(dirty);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    // The view is at actual size, so one rectangle serves as both target and source. Redrawing the
    // picture first also means the outline is inverted onto clean pixels and does not cancel an
    // earlier one.
    if (picture_ != nullptr) painter.drawImage(area.topLeft(), *picture_, area);
    const raster::Rect r = outline_.Normalised();
    // A rectangle with only one side at zero is still drawn, as a line.
    if (r.Width() == 0 && r.Height() == 0) return;
    // The outline inverts what lies under it, like the picture box's drawing mode.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white turns each channel into 255 minus itself, so 0x30 becomes 0xCF.
    painter.setPen(QPen(Qt::white, outlineWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one column more than the rectangle's width, so 32 columns need a
    // width of 31.
    painter.drawRect(QRect(r.left, r.top, std::max(r.Width() - 1, 0), std::max(r.Height() - 1, 0)));
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (picture_ == nullptr) return;
    // Positions are relative to the view, which moves with scrolling, so they are picture pixels
    // without any offset.
    dialog_.DragStart(event->position().toPoint());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    if (picture_ == nullptr || event->buttons() != Qt::LeftButton) return;
    dialog_.DragMove(event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (picture_ == nullptr) return;
    dialog_.DragEnd(event->position().toPoint());
}

}  // namespace gc::ui
