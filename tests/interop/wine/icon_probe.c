/* Asks Windows' own loader for the image of each requested size of an icon or
 * cursor file and draws it onto a white and a black 32-bit bitmap.
 *
 * Usage: icon_probe.exe FILE SIZE...
 * For each size prints "size S W H" (the size asked for and the size of the
 * image the loader gave), then "white" and "black" followed by S rows of S
 * pixels as six hexadecimal digits (red, green, blue), top row first; or
 * "size S none" when the loader gives nothing. Exit status 0, or 2 for bad
 * arguments. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

static void Draw(HICON icon, int side, COLORREF background, const char* name) {
    BITMAPINFO info;
    memset(&info, 0, sizeof info);
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side; /* top-down */
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = NULL;
    HDC dc = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, NULL, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all = {0, 0, side, side};
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    DrawIconEx(dc, 0, 0, icon, side, side, 0, NULL, DI_NORMAL);
    GdiFlush();
    printf("%s\n", name);
    const unsigned char* p = (const unsigned char*)bits;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x, p += 4) printf("%02x%02x%02x", p[2], p[1], p[0]);
        printf("\n");
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: icon_probe.exe FILE SIZE...\n");
        return 2;
    }
    const char* file = argv[1];
    const size_t length = strlen(file);
    const UINT type = length > 4 && _stricmp(file + length - 4, ".cur") == 0 ? IMAGE_CURSOR
                                                                               : IMAGE_ICON;
    for (int i = 2; i < argc; ++i) {
        const int side = atoi(argv[i]);
        if (side < 1 || side > 256) {
            fprintf(stderr, "bad size %s\n", argv[i]);
            return 2;
        }
        HICON icon = (HICON)LoadImageA(NULL, file, type, side, side, LR_LOADFROMFILE);
        if (icon == NULL) {
            printf("size %d none\n", side);
            continue;
        }
        ICONINFO parts;
        int width = 0, height = 0;
        if (GetIconInfo(icon, &parts)) {
            BITMAP bm;
            HBITMAP shown = parts.hbmColor ? parts.hbmColor : parts.hbmMask;
            if (GetObject(shown, sizeof bm, &bm)) {
                width = bm.bmWidth;
                height = parts.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
            }
            if (parts.hbmColor) DeleteObject(parts.hbmColor);
            if (parts.hbmMask) DeleteObject(parts.hbmMask);
        }
        printf("size %d %d %d\n", side, width, height);
        Draw(icon, side, RGB(255, 255, 255), "white");
        Draw(icon, side, RGB(0, 0, 0), "black");
        if (type == IMAGE_CURSOR) {
            DestroyCursor((HCURSOR)icon);
        } else {
            DestroyIcon(icon);
        }
    }
    fflush(stdout);
    return 0;
}
