// The controls of the main window and how they are placed when it is resized.
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QWindow>
#include <cmath>
#include <cstdint>

#include "ui/main_window/grid_widget.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/strips.h"

namespace gc::ui {

namespace {

constexpr int kLeftWidth = 64;
constexpr int kColorsHeight = 48;
constexpr int kStatusHeight = 21;
constexpr int kGripSide = 12;
constexpr int kSmallIconSide = 36;

}  // namespace

void MainWindow::BuildControls() {
    workspace_ = new Workspace(this);
    setCentralWidget(workspace_);

    picLeft_ = new PaintedStrip(QStringLiteral("picLeft"), workspace_);
    picLeft_->paintHook = [](QPainter& painter, QWidget& strip) {
        const int w = strip.width();
        painter.fillRect(0, 0, w - 2, 1, strip.palette().color(QPalette::Dark));
        painter.fillRect(w - 2, 0, 2, strip.height(), Qt::black);
    };
    picColors_ = new PaintedStrip(QStringLiteral("picColors"), workspace_);
    picStatus_ = new PaintedStrip(QStringLiteral("picStatus"), workspace_);

    lblStatus_ = new QLabel(picStatus_);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setGeometry(2, 2, 433, 17);
    lblStatus_->setAttribute(Qt::WA_TranslucentBackground);

    imgMaximize_ = new SizeGrip(picStatus_);
    imgMaximize_->move(0, kStatusHeight - kGripSide - 1);

    grid_ = new GridWidget(workspace_);
    grid_->SetSource(this);
    picSmallIcon_ = new PreviewWidget(picColors_);
    picSmallIcon_->setGeometry(0, 8, kSmallIconSide, kSmallIconSide);

    connect(workspace_, &Workspace::Resized, this, &MainWindow::LayOut);
    connect(workspace_, &Workspace::PointerMovedOverBackground, this, &MainWindow::ClearReadout);
    connect(grid_, &GridWidget::Resized, this, &MainWindow::RePaint);
    grid_->setFocus();
}

int GridSideFor(int a, double scale) {
    const int side = (a >= 0 ? a / 32 : -((31 - a) / 32)) * 32;  // floor(a / 32) * 32
    if (side <= 0 || scale == std::floor(scale)) return side;
    // Where a pixel is not a whole number of device pixels, the cells are:
    // the zoom rounded to whole device pixels (as large as fits in a), and
    // the grid just large enough to hold 32 of them.
    const double fits = std::floor(a * scale / 32 + 1e-9);
    const double cell = std::max(1.0, std::min(std::round(side / 32 * scale), fits));
    return static_cast<int>(std::ceil(32 * cell / scale - 1e-9));
}

void MainWindow::LayOut() {
    const int w = workspace_->width();
    const int h = workspace_->height();
    const int outerWidth = OuterWidth();
    const bool minimized = isMinimized();

    if (!minimized) {
        // The docked strips: status bar at the bottom, the colour strip above
        // it, the tool column on the left above both.
        picStatus_->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
        picColors_->setGeometry(0, h - kStatusHeight - kColorsHeight, w, kColorsHeight);
        picLeft_->setGeometry(0, 0, kLeftWidth, std::max(0, h - kStatusHeight - kColorsHeight));
        workspace_->SetLineStart(kLeftWidth);
    }

    int a = w - picLeft_->width();
    const int avail = h - picColors_->height() - picStatus_->height();
    if (avail < a) a = avail - 2;
    const int side = GridSideFor(a, devicePixelRatioF());

    imgMaximize_->move(outerWidth - imgMaximize_->width() - 12, imgMaximize_->y());
    if (!minimized) {
        if (side >= 0) grid_->setGeometry(picLeft_->width(), 2, side, side);
        picSmallIcon_->move(outerWidth - picSmallIcon_->width() - 15, picSmallIcon_->y());
    }
    imgMaximize_->setVisible(!isMaximized());
}

void MainWindow::UpdateMinimumSize() {
    // The outer size may not go below 500 by 400; Qt's minimum is for the
    // window without its frame.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize minimum = QSize(500, 400) - frame;
    if (minimum != minimumSize()) setMinimumSize(minimum.expandedTo(QSize(0, 0)));
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) LayOut();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    UpdateMinimumSize();
    LayOut();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The frame is known once the window manager has framed the window.
    UpdateMinimumSize();
    LayOut();
}

int MainWindow::OuterWidth() const {
    // The frame as the platform knows it now: the widget's own copy is only
    // refreshed by moves and resizes, and a window manager may change the frame
    // (a maximized window without borders, a restored one with them again)
    // after both.
    if (const QWindow* handle = windowHandle()) {
        const QMargins frame = handle->frameMargins();
        return width() + frame.left() + frame.right();
    }
    return frameGeometry().width();
}

bool MainWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // On X11 the window manager announces a new frame only by a property of the
    // window (_NET_FRAME_EXTENTS): lay out again once the platform has read it.
    // The first byte of every X event is its type.
    constexpr std::uint8_t kPropertyNotify = 28;
    if (eventType == "xcb_generic_event_t" &&
        (*static_cast<const std::uint8_t*>(message) & 0x7F) == kPropertyNotify)
        QMetaObject::invokeMethod(this, &MainWindow::LayOut, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

}  // namespace gc::ui
