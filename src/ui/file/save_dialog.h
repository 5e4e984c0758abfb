// frmSave: the dialog in which the user picks the colour depth, the 8-bit
// colour method and, for a cursor, the hotspot of a file about to be written.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gc {
class Document;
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

// What a save asks the dialog: its caption ("Save Icon", "Save Cursor",
// "Save Bitmap", "Save PCX"), whether the hotspot frame shows and the hotspot
// it starts from (else the texts as last left), and the document's other
// sizes ("16, 48, 256"), which a checked box at the bottom offers to keep
// (no box when empty).
struct SaveRequest {
    QString caption;
    bool showHotspot = false;
    std::optional<QPoint> hotspot = std::nullopt;
    QString otherSizes = {};
};

// What the user chose in the dialog.
struct SaveDialogResult {
    static constexpr std::uint8_t kCancelled = 255;
    std::uint8_t SaveChoice = kCancelled;  // 255 cancelled, else the 8-bit method 0, 1, 2
    int BitCnt = 0;                        // 1, 4, 8, 24 or 32
    int ArrUBnd = 0;                       // 127, 511, 1023, 3071 or 4095
    std::int16_t HotspotX = 0;
    std::int16_t HotspotY = 0;
    bool KeepOtherSizes = false;  // the box was shown and left checked
    bool Cancelled() const { return SaveChoice == kCancelled; }
};

// The dialog is kept between uses, hidden, so that its lists and hotspot texts
// keep their selection; each use returns its result.
class SaveDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr std::uint8_t kCancelled = SaveDialogResult::kCancelled;

    // prompter shows the refusal of a hotspot out of range.
    SaveDialog(const Document& document, Prompter& prompter, QWidget* owner);

    // Sets the caption, the hotspot frame and the keep box, shows the dialog
    // modally and returns the choice.
    SaveDialogResult Run(const SaveRequest& request);
    SaveDialogResult Run(const QString& caption, bool showHotspot) {
        return Run(SaveRequest{caption, showHotspot});
    }

    // True once the user closed the dialog with its close box; its owner then
    // destroys it, and the next use starts from the load defaults.
    bool ClosedByUser() const { return closedByUser_; }

    // The depth selected (1, 4, 8, 24 or 32) and the last index of its
    // preview buffer.
    int BitCnt() const { return bitCnt_; }
    int ArrUBnd() const { return arrUBnd_; }

    // Redraws the preview from the current Canvas at the selected depth.
    void RedrawPreview();

    QComboBox* SaveAsList() const { return cmbSaveAs_; }
    QComboBox* OptimizeList() const { return cmbOptimize_; }
    QLineEdit* HotXText() const { return txtHotX_; }
    QLineEdit* HotYText() const { return txtHotY_; }
    QGroupBox* HotspotFrame() const { return fraHotspot_; }
    QCheckBox* KeepSizesBox() const { return chkKeepSizes_; }
    SavePreview* Preview() const { return picPrev_; }
    QPushButton* OkButton() const { return cmdOK_; }
    QPushButton* CancelButton() const { return cmdCancel_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void SaveAsChanged(int index);
    void OfferAlphaDepth(bool offer);
    void UpdateOptimizeEnabled();
    void OkClicked();
    void reject() override;
    bool ReadHotspot(QLineEdit* text, const QString& refusal, std::int16_t& result);

    const Document& document_;  // its picture is what the preview shows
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
    QCheckBox* chkKeepSizes_;
    SaveDialogResult result_;
    int bitCnt_ = 0;
    int arrUBnd_ = 0;
    // "32 bit (alpha)" stays chosen while a bitmap or PCX export shows it as
    // "24 bit", until the user picks another depth.
    bool alphaChosen_ = false;
    bool adjustingList_ = false;
    bool closedByUser_ = false;
};

}  // namespace gc::ui
