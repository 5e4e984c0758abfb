// Opening an icon or cursor file into the editor: the core reader, then the
// window's caption, and the associated-icon fallback of the desktop.
#pragma once

#include <QIcon>
#include <QString>

#include "core/recent/recent.h"

class QWidget;

namespace gc::ui {

class EditPath;
class Prompter;

// Reads path into the document through the edit path's Replace. On a
// successful open sets the caption of window to "path - Glyphcrafter",
// Modified false, CurrentFileName and the recent list; returns true when the
// document was replaced. An empty path or a missing file changes nothing and
// returns false; so does a file that cannot be read, after a message (through
// prompter) with the stop icon, the path and the reason. A file that an
// unfinished save left a copy of its earlier contents for is first offered to
// be restored from it.
bool LoadIconFile(EditPath& edits, RecentList& recent, Prompter& prompter, QWidget* window,
                  const QString& path);

// The icon the desktop's theme shows for the file's type (its MIME type's
// icon, else the generic one), or a null icon when the theme has none.
QIcon AssociatedIcon(const QString& path);

}  // namespace gc::ui
