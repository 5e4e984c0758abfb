// What libXcursor and the X server make of our X cursor files, printed as
// JSON for the tests.
//   xcursor_probe file PATH SIZE...   XcursorFilenameLoadImages at each size
//   xcursor_probe theme THEME NAME... XcursorLibraryLoadCursor of each name
//     (from XCURSOR_PATH), each defined in turn on a window under the
//     pointer and read back with XFixesGetCursorImage (null when not found)
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Calls pixel(i) for i from 0 to count - 1 and writes the results as a JSON array member. A count
// of 0 gives an empty array. The caller writes the comma before the key, if one is needed.
void PrintPixels(const char* key, unsigned long count, auto pixel) {
    std::printf("\"%s\": [", key);
    for (unsigned long i = 0; i < count; ++i)
        std::printf("%s%lu", i ? ", " : "", static_cast<unsigned long>(pixel(i)));
    std::printf("]");
}

// The texts in size serve both as numbers for the loader and, unchanged, as JSON keys. With no
// sizes the output is an empty object.
int Files(const char* path, int sizes, char** size) {
    std::printf("{");
    for (int s = 0; s < sizes; ++s) {
        XcursorImages* images = XcursorFilenameLoadImages(path, std::atoi(size[s]));
        std::printf("%s\"%s\": ", s ? ", " : "", size[s]);
        // The key is already written, so null completes the member and the object stays valid
        // JSON. There is nothing to destroy on this path.
        if (!images) {
            std::printf("null");
            continue;
        }
        std::printf("[");
        for (int i = 0; i < images->nimage; ++i) {
            const XcursorImage* im = images->images[i];
            std::printf(
                "%s{\"size\": %u, \"width\": %u, \"height\": %u, \"xhot\": %u, "
                "\"yhot\": %u, \"delay\": %u, ",
                i ? ", " : "", im->size, im->width, im->height, im->xhot, im->yhot, im->delay);
            // Widened before multiplying, so the product is computed in the type of the loop
            // counter.
            PrintPixels("pixels", static_cast<unsigned long>(im->width) * im->height,
                        [im](unsigned long k) { return im->pixels[k]; });
            std::printf("}");
        }
        std::printf("]");
        XcursorImagesDestroy(images);
    }
    std::printf("}\n");
    return 0;
}

// The image of the cursor defined on window, once the server shows it.
void PrintShownCursor(Display* display, Window window, Cursor cursor, unsigned long& serial) {
    XDefineCursor(display, window, cursor);
    // The middle of the 200 by 200 window that Theme maps. The server shows a window's cursor only
    // while the pointer is inside it.
    XWarpPointer(display, None, window, 0, 0, 0, 0, 100, 100);
    XSync(display, False);
    XFixesCursorImage* image = nullptr;
    // Polls for up to about a second (100 tries of 10 ms) until the serial differs from the last
    // one seen. If it never changes, the last image fetched is printed as it is.
    for (int tries = 0; tries < 100; ++tries) {
        if (image) XFree(image);
        image = XFixesGetCursorImage(display);
        if (image && image->cursor_serial != serial) break;
        usleep(10000);
    }
    if (!image) {
        std::printf("null");
        return;
    }
    // Handed back to the caller, so the next cursor is told apart from this one.
    serial = image->cursor_serial;
    std::printf("{\"width\": %u, \"height\": %u, \"xhot\": %u, \"yhot\": %u, ", image->width,
                image->height, image->xhot, image->yhot);
    // XFixes stores each pixel in an unsigned long, which may have 64 bits; the mask keeps the 32
    // that hold the pixel.
    PrintPixels("pixels", static_cast<unsigned long>(image->width) * image->height,
                [image](unsigned long k) { return image->pixels[k] & 0xFFFFFFFFu; });
    std::printf("}");
    XFree(image);
}

int Theme(const char* theme, int count, char** names) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 77;
    }
    XcursorSetTheme(display, theme);
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 200, 200, 0, 0, 0);
    // Selected before mapping; otherwise the first Expose could be missed and XWindowEvent below
    // would block for good.
    XSelectInput(display, window, ExposureMask);
    XMapRaised(display, window);
    XEvent event;
    XWindowEvent(display, window, ExposureMask, &event);
    unsigned long serial = 0;
    // The serial of the cursor shown before any of ours, so the first one is not mistaken for it.
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
        serial = image->cursor_serial;
        XFree(image);
    }
    std::printf("{");
    for (int i = 0; i < count; ++i) {
        const Cursor c = XcursorLibraryLoadCursor(display, names[i]);
        std::printf("%s\"%s\": ", i ? ", " : "", names[i]);
        // A name that is not found leaves serial alone, since the shown cursor has not changed.
        if (c == None) {
            std::printf("null");
            continue;
        }
        PrintShownCursor(display, window, c, serial);
    }
    std::printf("}\n");
    XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Sizes may be missing here, while theme needs at least one name. For "file a 24 32", argc is
    // 5, so two sizes start at argv[3].
    if (argc >= 3 && std::strcmp(argv[1], "file") == 0) return Files(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::strcmp(argv[1], "theme") == 0) return Theme(argv[2], argc - 3, argv + 3);
    std::fprintf(stderr, "usage: xcursor_probe file PATH SIZE... | theme THEME NAME...\n");
    return 2;
}
