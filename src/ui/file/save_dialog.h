// frmSave: the dialog in which the user picks the colour depth, the 8-bit
// colour method and, for a cursor, the hotspot of a file about to be written.
#pragma once

#include <QDialog>
#include <QFrame>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gc {
class Editor;
}

namespace gc::ui {

class Prompter;

// The preview: the Canvas reduced to the chosen depth at actual size. A press
// of any button, or a move with the left button alone held, reports the
// pointer position in pixels of the preview's inner area.
class SavePreview : public QFrame {
    Q_OBJECT
  public:
    explicit SavePreview(QWidget* parent);
    // The pixels drawn, null when BitCnt is 0.
    void SetPicture(const QImage& picture);
    QPoint InnerPosition(const QPoint& widgetPos) const;

  signals:
    void HotspotPicked(QPoint position);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    QImage picture_;
};

class SaveDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr std::uint8_t kCancelled = 255;

    // prompter shows the refusal of a hotspot out of range.
    SaveDialog(Editor& editor, Prompter& prompter, QWidget* owner);

    // What the callers read after the dialog has closed.
    std::uint8_t SaveChoice = 0;  // 255 cancelled, else the 8-bit method 0, 1, 2
    int BitCnt = 0;               // 1, 4, 8 or 24
    int ArrUBnd = 0;              // 127, 511, 1023 or 3071
    std::int16_t HotspotX = 0;
    std::int16_t HotspotY = 0;

    // Sets SaveChoice to 0, the caption and the hotspot frame, then shows the
    // dialog modally. Returns SaveChoice.
    std::uint8_t Run(const QString& caption, bool showHotspot);

    // True once the user closed the dialog with its close box; its owner then
    // destroys it, and the next use starts from the load defaults.
    bool ClosedByUser() const { return closedByUser_; }

    // Redraws the preview from the current Canvas at BitCnt.
    void RedrawPreview();

    QComboBox* SaveAsList() const { return cmbSaveAs_; }
    QComboBox* OptimizeList() const { return cmbOptimize_; }
    QLineEdit* HotXText() const { return txtHotX_; }
    QLineEdit* HotYText() const { return txtHotY_; }
    QGroupBox* HotspotFrame() const { return fraHotspot_; }
    SavePreview* Preview() const { return picPrev_; }
    QPushButton* OkButton() const { return cmdOK_; }
    QPushButton* CancelButton() const { return cmdCancel_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SaveAsChanged(int index);
    void UpdateOptimizeEnabled();
    void OkClicked();
    void reject() override;
    bool ReadHotspot(QLineEdit* text, const QString& refusal, std::int16_t& result);

    Editor& editor_;
    Prompter& prompter_;
    QLabel* label1_;
    QComboBox* cmbSaveAs_;
    SavePreview* picPrev_;
    QGroupBox* fraHotspot_;
    QLabel* label2_;
    QLineEdit* txtHotX_;
    QLabel* label3_;
    QLineEdit* txtHotY_;
    QGroupBox* fraOptimize_;
    QComboBox* cmbOptimize_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    bool closedByUser_ = false;
};

}  // namespace gc::ui
