// frmImport: a rectangle dragged over an ordinary picture (bitmap, GIF, JPEG,
// PNG) and squeezed to 32 by 32 for the Canvas.
#pragma once

#include <QDialog>
#include <QImage>
#include <optional>

#include "core/canvas/canvas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace gc::ui {

class ImageBox;
class PictureView;
class Prompter;

class ImportDialog : public QDialog {
    Q_OBJECT
  public:
    // prompter shows the open dialog and the messages.
    ImportDialog(Prompter& prompter, QWidget* owner);
    ~ImportDialog() override;

    // cmdSelect: the open dialog, then the picture. Cancel keeps the picture
    // shown; a picture that cannot be read is reported and the old one stays.
    void SelectPicture();
    // Loads path as the picture; false (and a message) when it cannot be read.
    bool LoadPicture(const QString& path);
    bool HasPicture() const { return !picture_.isNull(); }
    const QImage& Picture() const { return picture_; }

    // X1, Y1, X2, Y2 as read from the boxes (not normalised).
    raster::Rect Numbers() const { return {x1_, y1_, x2_, y2_}; }
    // The rectangle squeezed to 32 by 32, or nothing when it is empty or no
    // picture is loaded.
    std::optional<Canvas> Squeezed() const;
    // After cmdImport: what goes into the Canvas (nothing for an empty rectangle).
    const std::optional<Canvas>& Result() const { return result_; }

    QScrollBar* HorizontalBar() const { return scrHorizontal_; }
    QScrollBar* VerticalBar() const { return scrVertical_; }
    PictureView* View() const { return picFull_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    friend class PictureView;
    void NumberChanged(QLineEdit* box, int& value);
    void ReDraw();
    void ArrangeScrollBars();
    void LayOut();
    void Import();
    // The drag from the view, in picture pixels.
    void DragStart(QPoint at);
    void DragMove(QPoint at);
    void DragEnd(QPoint at);

    Prompter& prompter_;
    QImage picture_;
    int x1_ = 0, y1_ = 0, x2_ = 32, y2_ = 3;
    bool dragging_ = false;
    bool firstShow_ = true;
    std::optional<Canvas> result_;

    QLabel* lblFull_;
    QFrame* picture1_;
    PictureView* picFull_;
    QScrollBar* scrHorizontal_;
    QScrollBar* scrVertical_;
    QLabel* lblResult_;
    ImageBox* picResult_;
    QLabel* lblNumbers_[4];
    QLineEdit* txtLeft_;
    QLineEdit* txtTop_;
    QLineEdit* txtWidth_;
    QLineEdit* txtHeight_;
    QPushButton* cmdSelect_;
    QPushButton* cmdImport_;
};

// picFull: the picture at actual size with the chosen rectangle's outline,
// inverting what lies under it. It is as large as the picture and is moved by
// the scroll bars; it draws only the part in view.
class PictureView : public QWidget {
    Q_OBJECT
  public:
    PictureView(ImportDialog& dialog, QWidget* parent);
    void SetPicture(const QImage* picture);
    // The outline drawn over the picture; width 3 while dragging.
    void SetOutline(const raster::Rect& rect, int width);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect OutlineArea() const;
    ImportDialog& dialog_;
    const QImage* picture_ = nullptr;
    raster::Rect outline_{};
    int outlineWidth_ = 1;
};

}  // namespace gc::ui
