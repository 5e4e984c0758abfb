/*
 * Reads an icon or cursor file and, once the reading has succeeded, moves its picture, hotspot and
 * remaining images into the document.
 */
#include "core/document/load_icon.h"

#include "core/canvas/editor.h"
#include "core/iconfile/icon_sizes.h"
#include "core/recent/recent.h"
#include "core/xcursor/xcursor_build.h"

namespace gc {

IconOpenResult ReadIconIntoEditor(Document& document, RecentList& recent, const std::string& path) {
    IconReadResult result = ReadIconOrXcursorFile(path);
    // Returns before the first write to document, so a failed open leaves the current picture and
    // its Modified flag as they were.
    if (result.kind == IconReadKind::Nothing || result.kind == IconReadKind::Refused)
        return {result.kind, result.reason};
    document.canvas = std::move(result.canvas);
    document.Modified = false;
    document.CurrentFileName = path;
    document.CurrentFileIsCursor = result.cursor;
    document.CursorHotspotX = result.hotspotX;
    document.CursorHotspotY = result.hotspotY;
    document.CurrentFileIsXcursor = result.xcursor;
    OtherImages others = SplitOtherImages(result.images);
    document.OtherImages = std::move(others.images);
    document.OtherImagesAt = others.insertAt;
    // A Fallback has replaced the document's state as well, but its path stays out of the list.
    if (result.kind == IconReadKind::Picture) AddRecentFile(recent, path);
    return {result.kind};
}

}  // namespace gc
