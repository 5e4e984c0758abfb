// The animated cursor builder's preview: plays the frames at their intervals,
// looping, each drawn on white at twice its size with the hotspot marked by a
// small cross. It starts stopped, on the first frame.
#pragma once

#include <QFrame>
#include <QImage>
#include <QList>
#include <QPoint>

class QTimer;

namespace gc::ui {

class AniPreview : public QFrame {
    Q_OBJECT
  public:
    struct Frame {
        QImage picture;  // 32 by 32, transparent pixels white; null when unreadable
        QPoint hotspot;  // in picture pixels; marked only for a cursor
        bool cursor = false;
        int milliseconds = 0;
    };

    explicit AniPreview(QWidget* parent);

    // Replaces the frames; a preview that plays goes on from the same step,
    // or from the first when there are fewer now.
    void SetFrames(const QList<Frame>& frames);

    void Play();
    void Stop();  // back to the first frame
    // Shows the next frame, after the last the first, and sets the timer to
    // that frame's interval: what the timer does at each tick.
    void Step();

    bool Playing() const { return playing_; }
    int CurrentStep() const { return step_; }
    QTimer* Timer() const { return timer_; }

    // The time the timer waits on a frame: its interval, at least 1 ms.
    static int TimerInterval(const Frame& frame);

  signals:
    void PlayingChanged(bool playing);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QList<Frame> frames_;
    int step_ = 0;
    bool playing_ = false;
    QTimer* timer_;
};

}  // namespace gc::ui
