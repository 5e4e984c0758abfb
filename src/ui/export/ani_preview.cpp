/*
 * Plays a list of frames in a small framed widget. A single-shot timer drives it: Play starts the
 * timer with the current frame's interval, and Step moves on, repaints and starts it again. step_
 * indexes frames_ and is brought back to 0 when a shorter list arrives, which the paint code
 * relies on.
 */
#include "ui/export/ani_preview.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace gc::ui {

namespace {
constexpr int kScale = 2;
}  // namespace

AniPreview::AniPreview(QWidget* parent) : QFrame(parent), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("picPlay"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // 32 picture pixels at scale 2 are 64, and the 2-pixel frame on both sides makes 68.
    setFixedSize(32 * kScale + 4, 32 * kScale + 4);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    timer_->setObjectName(QStringLiteral("tmrPlay"));
    // Single-shot because frames may have different intervals; Step starts it anew.
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &AniPreview::Step);
}

int AniPreview::TimerInterval(const Frame& frame) { return std::max(1, frame.milliseconds); }

void AniPreview::SetFrames(const QList<Frame>& frames) {
    frames_ = frames;
    if (step_ >= frames_.size()) step_ = 0;
    if (frames_.isEmpty()) Stop();
    update();
}

void AniPreview::Play() {
    if (frames_.isEmpty() || playing_) return;
    playing_ = true;
    timer_->start(TimerInterval(frames_[step_]));
    emit PlayingChanged(true);
}

void AniPreview::Stop() {
    const bool was = playing_;
    playing_ = false;
    timer_->stop();
    step_ = 0;
    update();
    // Signals a real change only, so stopping a stopped player stays silent.
    if (was) emit PlayingChanged(false);
}

void AniPreview::Step() {
    if (frames_.isEmpty()) return;
    step_ = (step_ + 1) % static_cast<int>(frames_.size());
    update();
    if (playing_) timer_->start(TimerInterval(frames_[step_]));
}

void AniPreview::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (frames_.isEmpty()) return;
    const Frame& frame = frames_[step_];
    if (frame.picture.isNull()) return;
    QPainter painter(this);
    const QRect inner = contentsRect();
    const QRect target(inner.topLeft(), frame.picture.size() * kScale);
    painter.drawImage(target, frame.picture);
    if (!frame.cursor) return;
    // A small red cross over the hotspot's pixel.
    const QPoint centre = inner.topLeft() + frame.hotspot * kScale + QPoint(kScale / 2, kScale / 2);
    painter.setPen(QPen(Qt::red, 1));
    // A hotspot of (5, 7) is centred at (11, 15) from the inner corner.
    painter.drawLine(centre - QPoint(3, 0), centre + QPoint(3, 0));
    painter.drawLine(centre - QPoint(0, 3), centre + QPoint(0, 3));
}

}  // namespace gc::ui
