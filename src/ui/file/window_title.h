// The main window's title: the current file's path and the program's name,
// with the desktop's mark for unsaved changes.
#pragma once

#include <QString>

class QWidget;

namespace gc {
class Document;
}

namespace gc::ui {

// "path[*] - Glyphcrafter", or "Glyphcrafter[*]" without a current file, for
// QWidget::setWindowTitle: a "[*]" inside the path is doubled, as Qt shows a
// doubled one as it stands.
QString WindowTitleFor(const QString& path);

// Sets window's title from document's CurrentFileName and its modified mark
// from Modified.
void ShowDocumentTitle(QWidget& window, const Document& document);

}  // namespace gc::ui
