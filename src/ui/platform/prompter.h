// Every question the program asks the user goes through a Prompter, so that the
// window tests can answer them with a scripted one.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QWidget;

namespace gc::ui {

class FileDialogFolders;

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class MessageButtons { Ok, YesNoCancel, YesNo, OkCancel };

enum class MessageAnswer { Ok, Yes, No, Cancel };

class Prompter {
  public:
    virtual ~Prompter() = default;

    // A message box titled "Glyphcrafter".
    virtual MessageAnswer ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                      MessageButtons buttons = MessageButtons::Ok) = 0;

    // A one-line input box; returns false on Cancel.
    virtual bool AskText(QWidget* owner, const QString& prompt, const QString& title,
                         const QString& initial, QString& answer) = 0;

    // The file choosers. filter is the NUL-separated text of description and
    // pattern pairs. An empty result means the user cancelled. proposedName,
    // when given, is the file name the save dialog starts with.
    virtual QString ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title) = 0;
    virtual QString ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title,
                                   const QString& defaultExtension,
                                   const QString& proposedName = QString()) = 0;

    // The colour dialog with no colour preset; an invalid QColor means Cancel.
    virtual QColor ShowColorDialog(QWidget* owner) = 0;

    // Where this prompter's file dialogs start, for a prompter that shows real
    // ones; none for the others.
    virtual FileDialogFolders* DialogFolders() { return nullptr; }
};

// Where file dialogs start: the current file's folder, else the folder of the
// file last chosen in one of them, else the home folder. The current file
// comes from source, set by owner (and cleared by it with an empty source); a
// folder that no longer exists is passed over.
class FileDialogFolders {
  public:
    void SetCurrentFileSource(const void* owner, std::function<QString()> source);
    QString StartFolder() const;
    // Records a file chosen in a file dialog.
    void NoteChoice(const QString& path);

  private:
    const void* owner_ = nullptr;
    std::function<QString()> source_;
    QString lastChosen_;
};

// The real prompter: Qt's dialogs. The main window hands the prompter it is
// given to every command and dialog it builds.
Prompter& SystemPrompter();

}  // namespace gc::ui
