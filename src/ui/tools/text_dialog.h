// The text stamp dialog "Type your Text": a line of text in a chosen font,
// size and style, previewed on a copy of the Canvas and written into it by Apply.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <cstdint>

#include "core/canvas/editor.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace gc::ui {

class EditPath;
class ImageBox;

class TextDialog : public QDialog {
    Q_OBJECT
  public:
    // offX, offY: the text's top-left corner in image pixels; newForeColor: the
    // text colour. The dialog shows document's picture; Apply writes the text
    // into it through edits.
    TextDialog(EditPath& edits, const Document& document, std::int32_t offX, std::int32_t offY,
               raster::Colour newForeColor, QWidget* parent = nullptr);

    std::int32_t OffX = 0;
    std::int32_t OffY = 0;
    raster::Colour NewForeColor = 0;

    // The result shown in picResult: the Canvas with the text drawn on it.
    const raster::Surface& Result() const { return result_; }
    // The font the text is drawn in now.
    const QFont& ChosenFont() const { return font_; }

    // The text drawn as a 32 by 32 glyph mask in font, its cell's top-left at
    // (offX, offY); nothing is drawn for text that cannot reach the image.
    static raster::MonoBitmap GlyphMask(const QString& text, const QFont& font, std::int64_t offX,
                                        std::int64_t offY);

  private:
    void Load();
    void SetFont();
    void RedrawMe();
    void Apply();
    void OffsetChanged(QLineEdit* box, std::int32_t& offset);

    EditPath& edits_;
    const Document& document_;
    raster::Surface result_;
    QFont font_;

    ImageBox* picOrg_ = nullptr;
    ImageBox* picResult_ = nullptr;
    ImageBox* picPreview_ = nullptr;
    QLineEdit* txtText_ = nullptr;
    QComboBox* cmbFonts_ = nullptr;
    QComboBox* cmbFontSize_ = nullptr;
    QToolButton* chkBold_ = nullptr;
    QToolButton* chkItalic_ = nullptr;
    QToolButton* chkUnderlined_ = nullptr;
    QToolButton* chkStrikeThrough_ = nullptr;
    QLineEdit* txtOffX_ = nullptr;
    QLineEdit* txtOffY_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace gc::ui
