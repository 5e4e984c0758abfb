// A picture box of the effect dialogs: a sunken frame showing an image at
// actual size.
#pragma once

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QString>

namespace gc::ui {

class ImageBox : public QFrame {
  public:
    ImageBox(const QString& name, QWidget* parent) : QFrame(parent) {
        setObjectName(name);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    }
    void SetImage(const QImage& image) {
        image_ = image;
        update();
    }
    const QImage& Image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter p(this);
        p.drawImage(contentsRect().topLeft(), image_);
    }

  private:
    QImage image_;
};

}  // namespace gc::ui
