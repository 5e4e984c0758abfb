/*
 * Opens an icon file into the document and finds the desktop's icon for a file. LoadIconFile first
 * offers to restore what an interrupted save left behind, then reads the file inside EditPath's
 * Replace. When the reader reports a fallback, the icon associated with the file's type is drawn
 * on the canvas instead. Messages and the window title come after the replacement.
 */
#include "ui/file/icon_loader.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QWidget>

#include "core/canvas/editor.h"
#include "core/document/load_icon.h"
#include "core/iconfile/icon_reader.h"
#include "core/io/unfinished_save.h"
#include "ui/edit/edit_path.h"
#include "ui/file/window_title.h"
#include "ui/platform/prompter.h"

namespace gc::ui {

namespace {

// Outside a desktop session Qt knows no icon theme and no place to look for
// one; the stock theme from the system's data folders then stands in.
void FindStockIconTheme() {
    // The theme settings are global to the application, so they are adjusted once, on the first
    // lookup.
    static bool done = false;
    if (done) return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = dir + QStringLiteral("/icons");
        // Appended, so the folders Qt already searches keep priority. A data folder /usr/share
        // adds /usr/share/icons.
        if (!paths.contains(icons)) paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
    const QString fallback = QIcon::fallbackThemeName();
    // A fallback theme that was set to something else is kept. The hicolor theme gives way here
    // because it is a bare base theme that often lacks icons for file types.
    if (fallback.isEmpty() || fallback == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

// Draws the associated icon at 32 by 32 over the black Canvas; what the icon
// leaves uncovered stays black.
void DrawAssociatedIcon(Canvas& canvas, const QString& path) {
    const QIcon icon = AssociatedIcon(path);
    if (icon.isNull()) return;
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the pixels are read. QIcon may return a pixmap
        // smaller than asked for, so it is stretched to 32 by 32.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, icon.pixmap(QSize(32, 32)).scaled(32, 32));
    }
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            canvas.SetPixel(x, y, raster::Rgb(qRed(c), qGreen(c), qBlue(c)));
        }
    }
}

// A save in place that did not finish left the file's earlier contents in a
// copy: the user chooses whether they replace the file before it opens.
void OfferUnfinishedSave(Prompter& prompter, QWidget* window, const QString& path) {
    const std::string file = QFile::encodeName(path).toStdString();
    const std::string copy = FindUnfinishedSave(file);
    if (copy.empty()) return;
    const QString copyName = QFile::decodeName(copy.c_str());
    const MessageAnswer answer = prompter.ShowMessage(
        window,
        QStringLiteral("A save of this file did not finish. Its earlier contents are in %1. "
                       "Restore them?")
            .arg(copyName),
        MessageIcon::Question, MessageButtons::YesNo);
    // After No, the copy stays where it is and the file opens as it stands. A failed restore is
    // reported, but does not stop the opening either.
    if (answer != MessageAnswer::Yes) return;
    if (const WriteResult restored = RestoreUnfinishedSave(file, copy); !restored) {
        prompter.ShowMessage(window,
                             QStringLiteral("The earlier contents could not be restored:\n%1\n\n%2")
                                 .arg(QFile::decodeName(restored.where.c_str()),
                                      QString::fromLocal8Bit(restored.reason)),
                             MessageIcon::Error, MessageButtons::Ok);
    }
}

}  // namespace

QIcon AssociatedIcon(const QString& path) {
    FindStockIconTheme();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    // Tried from the most specific to the most general: a PNG file asks for image-png, then
    // image-x-generic, then the two stock names. If the theme has none of them, the result is a
    // null icon, which DrawAssociatedIcon skips.
    for (const QString& name : {type.iconName(), type.genericIconName(), QStringLiteral("unknown"),
                                QStringLiteral("text-x-generic")}) {
        if (name.isEmpty()) continue;
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull()) return icon;
    }
    return {};
}

bool LoadIconFile(EditPath& edits, RecentList& recent, Prompter& prompter, QWidget* window,
                  const QString& path) {
    // This has to come before the read, so that restored contents are the ones that get loaded.
    if (!path.isEmpty()) OfferUnfinishedSave(prompter, window, path);
    IconOpenResult opened;
    const Document* shown = nullptr;
    const bool replaced = edits.Replace(
        [&](Document& document) {
            shown = &document;
            opened =
                gc::ReadIconIntoEditor(document, recent, QFile::encodeName(path).toStdString());
            // Both kinds leave without a new picture, but only Refused is explained to the user
            // below; Nothing ends quietly with false.
            if (opened.kind == IconReadKind::Nothing || opened.kind == IconReadKind::Refused)
                return false;
            if (opened.kind == IconReadKind::Fallback) DrawAssociatedIcon(document.canvas, path);
            return true;
        },
        ModifiedAfter::Cleared);
    if (opened.kind == IconReadKind::Refused) {
        prompter.ShowMessage(window,
                             QStringLiteral("The file could not be opened:\n%1\n\n%2")
                                 .arg(path, QString::fromLocal8Bit(opened.reason)),
                             MessageIcon::Error, MessageButtons::Ok);
    }
    // shown was set inside the function passed to Replace, so it is used only when a replacement
    // took place.
    if (replaced && window != nullptr) ShowDocumentTitle(*window, *shown);
    return replaced;
}

}  // namespace gc::ui
