// frmSizes: Export image > "Icon with several sizes...": which sizes the icon
// holds (remembered in the settings), the depth of its bitmap images, and a
// preview of each chosen size at actual size.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace gc {
class Editor;
}

namespace gc::ui {

class SizesDialog : public QDialog {
    Q_OBJECT
  public:
    SizesDialog(const Editor& editor, QWidget* owner);

    // The sizes ticked, smallest first, and the depth chosen (4, 8, 24 or 32).
    std::vector<int> Sizes() const;
    int Depth() const;

    // The sizes a new dialog starts with: the ones last confirmed, else 16,
    // 24, 32, 48 and 256.
    static std::vector<int> RememberedSizes();

    QCheckBox* SizeBox(int side) const;
    QComboBox* DepthList() const { return cmbDepth_; }
    QLabel* Preview() const { return picPreview_; }
    QPushButton* OkButton() const { return cmdOK_; }
    QPushButton* CancelButton() const { return cmdCancel_; }

  private:
    void Changed();
    void OkClicked();

    const Editor& editor_;
    std::array<QCheckBox*, 10> boxes_{};
    QComboBox* cmbDepth_;
    QLabel* picPreview_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace gc::ui
