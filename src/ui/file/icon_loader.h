// Opening an icon or cursor file into the editor: the core reader, then the
// window's caption, and the associated-icon fallback of the desktop.
#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace gc {
class Editor;
}

namespace gc::ui {

class Prompter;

// Reads path into editor's Canvas. On a successful open sets the caption of
// window to "path - Glyphcrafter", Modified false and CurrentFileName; returns
// true when the Canvas was replaced (the caller repaints). An empty path or a
// missing file changes nothing and returns false; so does a file that cannot
// be read, after a message (through prompter) with the stop icon, the path
// and the reason. A file that an unfinished save left a copy of its earlier
// contents for is first offered to be restored from it.
bool LoadIconFile(Editor& editor, Prompter& prompter, QWidget* window, const QString& path);

// The icon the desktop's theme shows for the file's type (its MIME type's
// icon, else the generic one), or a null icon when the theme has none.
QIcon AssociatedIcon(const QString& path);

}  // namespace gc::ui
