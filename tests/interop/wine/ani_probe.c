/* Asks Windows' own loader for the steps of an animated cursor file: loads it
 * with LoadImage and walks it with GetCursorFrameInfo.
 *
 * Usage: ani_probe.exe FILE.ani...
 * For each file prints "file NAME", then "steps N" and for each step
 * "step I RATE X Y": its rate in sixtieths of a second and the hotspot of the
 * frame it shows; or "none" when the loader refuses the file. Exit status 0,
 * or 2 for bad arguments. (One run for all files: wine starts slowly.) */
#include <stdio.h>
#include <windows.h>

/* Exported by user32 but declared in no header. */
typedef HCURSOR(WINAPI* CursorFrameInfo)(HCURSOR cursor, DWORD reserved, DWORD step,
                                         DWORD* rate, DWORD* steps);

static void Probe(CursorFrameInfo frameInfo, const char* file) {
    printf("file %s\n", file);
    HCURSOR cursor =
        (HCURSOR)LoadImageA(NULL, file, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE);
    DWORD rate = 0, steps = 0;
    if (cursor == NULL || frameInfo(cursor, 0, 0, &rate, &steps) == NULL) {
        printf("none\n");
        if (cursor != NULL) DestroyCursor(cursor);
        return;
    }
    printf("steps %lu\n", (unsigned long)steps);
    for (DWORD i = 0; i < steps; ++i) {
        DWORD count = 0;
        rate = 0;
        HCURSOR frame = frameInfo(cursor, 0, i, &rate, &count);
        ICONINFO info = {0};
        if (frame == NULL || !GetIconInfo(frame, &info)) {
            printf("step %lu %lu none\n", (unsigned long)i, (unsigned long)rate);
            continue;
        }
        printf("step %lu %lu %lu %lu\n", (unsigned long)i, (unsigned long)rate,
               (unsigned long)info.xHotspot, (unsigned long)info.yHotspot);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    DestroyCursor(cursor);
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: ani_probe.exe FILE.ani...\n");
        return 2;
    }
    CursorFrameInfo frameInfo = (CursorFrameInfo)(void*)GetProcAddress(
        GetModuleHandleA("user32.dll"), "GetCursorFrameInfo");
    if (frameInfo == NULL) {
        fprintf(stderr, "user32 has no GetCursorFrameInfo\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) Probe(frameInfo, argv[i]);
    return 0;
}
