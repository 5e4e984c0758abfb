// The real Prompter: Qt's message box, input box, file dialogs and colour dialog.
#include "ui/platform/qt_prompter.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "ui/platform/file_filter.h"

namespace gc::ui {

namespace {

const QString kTitle = QStringLiteral("Glyphcrafter");

// Qt's own file dialog reads quotes in a typed name as a list of names
// ("a" "b"), so my"file.ico would save file.ico somewhere else. A save takes
// one name: one with a quote is taken as it stands, in the folder shown.
class SaveFileDialog : public QFileDialog {
  public:
    using QFileDialog::QFileDialog;
    QString typedPath;

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit != nullptr ? edit->text() : QString();
        if (!typed.contains(u'"') || typed.contains(u'/')) {
            QFileDialog::accept();
            return;
        }
        QString path = directory().filePath(typed);
        if (QFileInfo(typed).suffix().isEmpty() && !defaultSuffix().isEmpty())
            path += u'.' + defaultSuffix();
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(path);
            edit->clear();
            return;
        }
        if (info.exists() && !testOption(DontConfirmOverwrite) &&
            QMessageBox::warning(
                this, windowTitle(),
                tr("%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        typedPath = path;
        QDialog::accept();
    }
};

}  // namespace

MessageAnswer QtPrompter::ShowMessage(QWidget* owner, const QString& text, MessageIcon icon,
                                      MessageButtons buttons) {
    QMessageBox box(owner);
    box.setWindowTitle(kTitle);
    box.setText(text);
    switch (icon) {
        case MessageIcon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
    }
    // The box sizes itself to its text; a short one (the picker's colour
    // number) would leave no room for the title beside the title bar's icon
    // and buttons, so a spacer keeps it as wide as the title needs.
    // (Setting the icon or buttons lays the box out anew, so this comes last.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont bold = box.font();
        bold.setBold(true);
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(kTitle) + 100;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    const int pressed = box.exec();
    switch (pressed) {
        case QMessageBox::Ok:
            return MessageAnswer::Ok;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            // Escape or the close box: the button that cancels.
            if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
            if (buttons == MessageButtons::YesNo) return MessageAnswer::No;
            return MessageAnswer::Cancel;
    }
}

bool QtPrompter::AskText(QWidget* owner, const QString& prompt, const QString& title,
                         const QString& initial, QString& answer) {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, title.isEmpty() ? kTitle : title, prompt,
                                               QLineEdit::Normal, initial, &ok);
    if (!ok) return false;
    answer = text;
    return true;
}

QString QtPrompter::ShowOpenDialog(QWidget* owner, const QString& filter, const QString& title) {
    QFileDialog dialog(owner, title, folders_.StartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(ConvertFileFilter(filter));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return Chosen(files.isEmpty() ? QString() : files.first());
}

QString QtPrompter::ShowSaveDialog(QWidget* owner, const QString& filter, const QString& title,
                                   const QString& defaultExtension, const QString& proposedName) {
    SaveFileDialog dialog(owner, title, folders_.StartFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ConvertFileFilter(filter));
    QString suffix = defaultExtension;
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    // Qt asks before overwriting unless DontConfirmOverwrite is set.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted) return {};
    if (!dialog.typedPath.isEmpty()) return Chosen(dialog.typedPath);
    const QStringList files = dialog.selectedFiles();
    return Chosen(files.isEmpty() ? QString() : files.first());
}

QColor QtPrompter::ShowColorDialog(QWidget* owner) {
    // Qt's dialog shows and edits its custom colour boxes through one store
    // for the whole process, so this prompter's own colours are put there just
    // before the dialog is made, and read back only from an accepted choice.
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, customColours_[size_t(i)]);
    QColorDialog dialog(owner);
    dialog.setCurrentColor(QColor(Qt::black));
    if (dialog.exec() != QDialog::Accepted) return {};
    for (int i = 0; i < kCustomColourCount; ++i)
        customColours_[size_t(i)] = QColorDialog::customColor(i);
    return dialog.selectedColor();
}

// A chosen file's folder is where the next dialog starts.
QString QtPrompter::Chosen(const QString& path) {
    if (!path.isEmpty()) folders_.NoteChoice(path);
    return path;
}

void FileDialogFolders::SetCurrentFileSource(const void* owner, std::function<QString()> source) {
    if (source) {
        owner_ = owner;
        source_ = std::move(source);
    } else if (owner == owner_) {
        owner_ = nullptr;
        source_ = {};
    }
}

QString FileDialogFolders::StartFolder() const {
    const QString current = source_ ? source_() : QString();
    for (const QString& folder :
         {current.isEmpty() ? QString() : QFileInfo(current).absolutePath(), lastChosen_}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    }
    return QDir::homePath();
}

void FileDialogFolders::NoteChoice(const QString& path) {
    lastChosen_ = QFileInfo(path).absolutePath();
}

QtPrompter::QtPrompter() { customColours_.fill(QColor(Qt::black)); }

Prompter& SystemPrompter() {
    static QtPrompter real;
    return real;
}

}  // namespace gc::ui
