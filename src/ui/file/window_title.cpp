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
    window.setWindowTitle(WindowTitleFor(FromEditorPath(document.CurrentFileName)));
    window.setWindowModified(document.Modified);
}

}  // namespace gc::ui
