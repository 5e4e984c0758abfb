// Files dropped on the main window from a file manager: an icon, cursor or X
// cursor file is opened, an animated cursor goes to the animated cursor
// builder, a BMP, GIF, JPEG or PNG picture to Import picture, and anything
// else is named in a message. The kind is told by the file's content.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace gc::ui {

class Prompter;

enum class DroppedKind { IconOrCursor, AnimatedCursor, Picture, Other };

// What path holds, by its first bytes (only a regular file is opened, so that
// a FIFO cannot block). reason says why for Other when the file cannot be
// read or is no regular file, and stays empty for a file of another kind.
DroppedKind KindOfDroppedFile(const QString& path, QString* reason = nullptr);

class FileDrop : public QObject {
    Q_OBJECT
  public:
    // What a drop does with a file of each kind.
    struct Actions {
        std::function<void(const QString&)> openIcon;
        std::function<void(const QString&)> openAnimation;
        std::function<void(const QString&)> importPicture;
    };
    // Makes window take drops of local files; messages go through prompter.
    FileDrop(QWidget* window, Prompter& prompter, Actions actions);

    // Handles one dropped file as a drop does once the drag has ended.
    void Drop(const QString& path);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window_;
    Prompter& prompter_;
    Actions actions_;
};

}  // namespace gc::ui
