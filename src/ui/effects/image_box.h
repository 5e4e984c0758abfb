// A picture box of the effect dialogs: a sunken frame showing an image at
// actual size (on a scaled screen, in blocks of whole device pixels).
#pragma once

#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QString>

#include "ui/platform/pixel_picture.h"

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
        DrawPixelPicture(p, contentsRect(), image_, devicePixelRatioF());
    }

  private:
    QImage image_;
};

}  // namespace gc::ui
