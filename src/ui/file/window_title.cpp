#include "ui/file/window_title.h"

#include <QWidget>

#include "core/canvas/editor.h"
#include "ui/file/file_commands.h"

namespace gc::ui {

QString WindowTitleFor(const QString& path) {
    if (path.isEmpty()) return QStringLiteral("Glyphcrafter[*]");
    QString shown = path;
    shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return shown + QStringLiteral("[*] - Glyphcrafter");
}

void ShowDocumentTitle(QWidget& window, const Document& document) {
    // Each change is sent to the window system as it stands, even one that
    // changes nothing (two properties for the mark alone), and this runs on
    // every move of a drag: only what differs is set.
    const QString title = WindowTitleFor(FromEditorPath(document.CurrentFileName));
    if (window.windowTitle() != title) window.setWindowTitle(title);
    if (window.isWindowModified() != document.Modified) window.setWindowModified(document.Modified);
}

}  // namespace gc::ui
