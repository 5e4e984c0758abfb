// The prompter the program uses: Qt's own dialogs. The main window takes
// SystemPrompter(); a test may make prompters of its own.
#pragma once

#include <array>

#include "ui/platform/prompter.h"

namespace gc::ui {

class QtPrompter : public Prompter {
  public:
    // The sixteen custom colours start black.
    QtPrompter();

    MessageAnswer ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                              MessageButtons buttons) override;
    bool AskText(QWidget* owner, const QString& prompt, const QString& title,
                 const QString& initial, QString& answer) override;
    QString ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title) override;
    QString ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title,
                           const QString& defaultExtension, const QString& proposedName) override;
    // Offers this prompter's sixteen custom colours; an accepted choice keeps
    // them as the user left them, a cancelled one leaves them as they were.
    QColor ShowColorDialog(QWidget* owner) override;
    FileDialogFolders* DialogFolders() override { return &folders_; }

  private:
    QString Chosen(const QString& path);

    static constexpr int kCustomColourCount = 16;

    FileDialogFolders folders_;
    // The colour dialog's custom colour boxes, kept from one dialog to the next.
    std::array<QColor, kCustomColourCount> customColours_;
};

}  // namespace gc::ui
