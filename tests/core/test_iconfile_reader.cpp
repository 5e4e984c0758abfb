// Reading icon and cursor files: image choice, every depth, modern images,
// broken files, and the editor state an open changes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/canvas/editor.h"
#include "core/document/load_icon.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_writer.h"
#include "core/io/little_endian.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using raster::Rgb;

std::string Fixture(const char* name) { return std::string(GC_FIXTURES_DIR) + "/" + name; }

IconReadResult ReadFixture(const char* name) {
    auto r = ReadIconFile(Fixture(name));
    EXPECT_NE(r.kind, IconReadKind::Nothing) << name;
    return r;
}

Canvas Solid(Colour c) {
    Canvas canvas(32, 32);
    canvas.Fill(c);
    return canvas;
}

TEST(SelectIconImage, PassesByDepthThenFileOrder) {
    auto e = [](int w, int h, int bits) { return IconDirEntry{w, h, 0, 1, bits, 0, 0}; };
    struct Case {
        std::vector<IconDirEntry> entries;
        int expected;
    };
    const Case cases[] = {
        {{e(32, 32, 8), e(32, 32, 24)}, 1},
        {{e(32, 32, 24), e(32, 32, 8)}, 0},
        {{e(16, 16, 24), e(32, 32, 4), e(32, 32, 1), e(32, 32, 4)}, 1},
        {{e(32, 16, 24), e(32, 32, 1)}, 1},
        {{e(16, 16, 8), e(48, 48, 24)}, -1},
        {{e(32, 32, 0), e(32, 32, 32)}, -1},
        {{}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SelectIconImage(c.entries), c.expected);
}

TEST(ExpandIndexedBits, BitOrderAndShortTables) {
    std::array<std::uint8_t, 1024> bits{};
    const std::array<std::uint8_t, 8> table = {1, 2, 3, 0, 4, 5, 6, 0};  // two entries
    std::array<std::uint8_t, 3072> px{};
    bits[0] = 0x80;  // pixel 0 takes entry 1
    ASSERT_TRUE(ExpandIndexedBits(std::span(bits).first(128), 1, table, px));
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3], px[4], px[5]}),
              (std::vector<int>{4, 5, 6, 1, 2, 3}));
    bits[0] = 0x1F;  // 4 bits: pixel 0 entry 1, pixel 1 entry 15 (past the table: black)
    ASSERT_TRUE(ExpandIndexedBits(bits, 4, table, px));
    EXPECT_EQ((std::vector<int>{px[0], px[3], px[4], px[5]}), (std::vector<int>{4, 0, 0, 0}));
    EXPECT_FALSE(ExpandIndexedBits(std::span(bits).first(100), 8, table, px));
    EXPECT_FALSE(ExpandIndexedBits(bits, 24, table, px));
}

TEST(IconReader, TheTwentyFourBitImageWinsWhereverItStands) {
    const std::pair<const char*, int> files[] = {{"multi_8_24.ico", 1}, {"multi_24_8.ico", 0}};
    for (const auto& [name, image] : files) {
        SCOPED_TRACE(name);
        const auto r = ReadFixture(name);
        ASSERT_EQ(r.kind, IconReadKind::Picture);
        EXPECT_TRUE(r.decoded);
        EXPECT_EQ(r.image, image);
        EXPECT_EQ(r.canvas.GetPixel(0, 0), TransparentKey);
        EXPECT_EQ(r.canvas.GetPixel(1, 0), Rgb(255, 0, 0));
        EXPECT_EQ(r.canvas.GetPixel(31, 31), Rgb(255, 0, 0));
    }
}

TEST(IconReader, ClassicLayouts) {
    // A cursor reads as an icon: 4 bits, index (x + y) % 16, column 31 key.
    const auto cur = ReadFixture("cursor.cur");
    EXPECT_TRUE(cur.decoded);
    EXPECT_EQ(cur.canvas.GetPixel(0, 0), 0u);
    EXPECT_EQ(cur.canvas.GetPixel(9, 0), Rgb(255, 0, 0));
    EXPECT_EQ(cur.canvas.GetPixel(1, 14), Rgb(255, 255, 255));
    EXPECT_EQ(cur.canvas.GetPixel(31, 5), TransparentKey);

    // A standard 24-bit icon has no colour-table entry: nothing is skipped.
    const auto std24 = ReadFixture("std24.ico");
    EXPECT_TRUE(std24.decoded);
    EXPECT_EQ(std24.canvas.GetPixel(3, 4), Rgb(24, 32, 77));
    EXPECT_EQ(std24.canvas.GetPixel(31, 0), Rgb(248, 0, 77));
    EXPECT_EQ(std24.canvas.GetPixel(0, 31), TransparentKey);

    // biClrUsed 4 at 8 bits: a four-entry table in front of the bits.
    const auto short8 = ReadFixture("clrused4.ico");
    EXPECT_TRUE(short8.decoded);
    EXPECT_EQ(short8.canvas.GetPixel(0, 7), Rgb(255, 0, 0));
    EXPECT_EQ(short8.canvas.GetPixel(2, 7), Rgb(0, 0, 255));
    EXPECT_EQ(short8.canvas.GetPixel(31, 0), Rgb(255, 255, 255));
}

TEST(IconReader, MaskedPixelsBecomeKeyWhateverTheirColour) {
    auto bytes = BuildIconFileBytes(Solid(Rgb(10, 20, 30)), 24, 0);
    bytes[66 + 3072 + 31 * 4] = 0x80;  // top-left pixel masked, colour left as it is
    const auto r = DecodeIconFile(bytes);
    EXPECT_EQ(r.canvas.GetPixel(0, 0), TransparentKey);
    EXPECT_EQ(r.canvas.GetPixel(1, 0), Rgb(10, 20, 30));
}

TEST(IconReader, ModernImagesWhenNoPassAccepts) {
    // 16x16 and 48x48, no 32x32 entry: the larger is shrunk by area averaging,
    // colour and transparency apart.
    const auto no32 = ReadFixture("no32.ico");
    ASSERT_EQ(no32.kind, IconReadKind::Picture);
    EXPECT_EQ(no32.canvas.GetPixel(0, 1), TransparentKey);
    EXPECT_EQ(no32.canvas.GetPixel(0, 2), Rgb(255, 255, 0));
    EXPECT_EQ(no32.canvas.GetPixel(15, 31), Rgb(255, 255, 0));
    EXPECT_EQ(no32.canvas.GetPixel(16, 31), Rgb(0, 255, 255));

    // Directory bit counts 0: chosen by the headers, the 8-bit one.
    const auto bits0 = ReadFixture("bits0.ico");
    ASSERT_EQ(bits0.kind, IconReadKind::Picture);
    EXPECT_EQ(bits0.canvas.GetPixel(7, 7), Rgb(0, 128, 0));

    // Several images, none decodable: the associated icon.
    const auto none = ReadFixture("undecodable.ico");
    EXPECT_EQ(none.kind, IconReadKind::Fallback);
    EXPECT_EQ(none.canvas, Canvas(32, 32));
}

TEST(IconReader, SingleImagesByWhatTheyAre) {
    // 16x16 enlarged by whole pixels.
    const auto s16 = ReadFixture("single16.ico");
    EXPECT_TRUE(s16.decoded);
    EXPECT_EQ(s16.canvas.GetPixel(0, 0), TransparentKey);
    EXPECT_EQ(s16.canvas.GetPixel(1, 1), TransparentKey);
    EXPECT_EQ(s16.canvas.GetPixel(2, 0), Rgb(16, 0, 0));
    EXPECT_EQ(s16.canvas.GetPixel(5, 7), Rgb(32, 48, 0));
    EXPECT_EQ(s16.canvas.GetPixel(31, 31), Rgb(240, 240, 0));

    // 32 bits: alpha 8x, below 128 transparent.
    const auto a32 = ReadFixture("alpha32.ico");
    EXPECT_EQ(a32.canvas.GetPixel(15, 3), TransparentKey);
    EXPECT_EQ(a32.canvas.GetPixel(16, 3), Rgb(128, 24, 100));
    // All alpha 0: the AND mask decides.
    const auto z32 = ReadFixture("zeroalpha32.ico");
    EXPECT_EQ(z32.canvas.GetPixel(0, 9), TransparentKey);
    EXPECT_EQ(z32.canvas.GetPixel(1, 9), Rgb(10, 20, 30));

    // PNG at 32 and at 64 (shrunk).
    const auto p32 = ReadFixture("png32.ico");
    EXPECT_TRUE(p32.decoded);
    EXPECT_EQ(p32.canvas.GetPixel(4, 3), TransparentKey);
    EXPECT_EQ(p32.canvas.GetPixel(4, 4), Rgb(32, 255 - 32, 50));
    const auto p64 = ReadFixture("png64.ico");
    EXPECT_TRUE(p64.decoded);
    EXPECT_EQ(p64.canvas.GetPixel(0, 5), TransparentKey);
    EXPECT_EQ(p64.canvas.GetPixel(1, 5), Rgb(8, 40, 200));
    EXPECT_EQ(p64.canvas.GetPixel(31, 31), Rgb(248, 248, 200));
}

TEST(IconReader, ModernIconsOpenAtTheir32BitImage) {
    // Beside 8 and 4-bit images (all grey) a 32 by 32 image at 32 bits or in PNG
    // form, (4x, 4y, 250), column 0 at alpha 100 and the rest at alpha 128.
    for (const char* name : {"modern32.ico", "modernpng.ico"}) {
        SCOPED_TRACE(name);
        const auto r = ReadFixture(name);
        ASSERT_EQ(r.kind, IconReadKind::Picture);
        EXPECT_EQ(r.canvas.GetPixel(0, 9), TransparentKey);
        EXPECT_EQ(r.canvas.GetPixel(1, 9), Rgb(4, 36, 250));
        EXPECT_EQ(r.canvas.GetPixel(31, 31), Rgb(124, 124, 250));
    }
}

TEST(IconReader, OtherHeaderForms) {
    // BI_BITFIELDS with the standard masks reads as plain 32 bits: (x, 2y, 3),
    // column 0 transparent by its alpha.
    const auto fields = ReadFixture("bitfields32.ico");
    ASSERT_EQ(fields.kind, IconReadKind::Picture);
    EXPECT_EQ(fields.canvas.GetPixel(0, 4), TransparentKey);
    EXPECT_EQ(fields.canvas.GetPixel(3, 4), Rgb(3, 8, 3));
    EXPECT_EQ(fields.canvas.GetPixel(31, 31), Rgb(31, 62, 3));
    // Other masks are refused.
    const auto swapped = ReadFixture("bitfields_swapped.ico");
    EXPECT_EQ(swapped.kind, IconReadKind::Refused);
    EXPECT_EQ(swapped.reason, kDamagedFileReason);

    // 124 and 108-byte headers at 32 by 32: the table and bits start after them.
    const auto v5 = ReadFixture("header124.ico");
    ASSERT_EQ(v5.kind, IconReadKind::Picture);
    EXPECT_EQ(v5.canvas.GetPixel(3, 0), TransparentKey);
    EXPECT_EQ(v5.canvas.GetPixel(1, 5), Rgb(0, 255, 0));
    EXPECT_EQ(v5.canvas.GetPixel(3, 5), Rgb(255, 255, 255));
    const auto v4 = ReadFixture("header108.ico");
    ASSERT_EQ(v4.kind, IconReadKind::Picture);
    EXPECT_EQ(v4.canvas.GetPixel(2, 3), Rgb(10, 21, 9));
    EXPECT_EQ(v4.canvas.GetPixel(31, 31), Rgb(155, 217, 9));
}

TEST(IconReader, ABarePngIsThePictureItIs) {
    // 64 by 64 in 2 by 2 blocks (4bx, 4by, 90), top block row transparent:
    // shrunk like a PNG entry.
    const auto r = ReadFixture("bare_png.ico");
    ASSERT_EQ(r.kind, IconReadKind::Picture);
    EXPECT_EQ(r.canvas.GetPixel(7, 0), TransparentKey);
    EXPECT_EQ(r.canvas.GetPixel(3, 5), Rgb(12, 20, 90));
    EXPECT_EQ(r.canvas.GetPixel(31, 31), Rgb(124, 124, 90));
    // Cut short it is damaged.
    const auto bytes = [] {
        std::ifstream in(Fixture("bare_png.ico"), std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    const auto cut = DecodeIconFile(std::span(bytes).first(bytes.size() / 2));
    EXPECT_EQ(cut.kind, IconReadKind::Refused);
    EXPECT_EQ(cut.reason, kDamagedFileReason);
}

TEST(IconReader, ACursorKeepsItsKindAndHotspot) {
    const auto cur = ReadFixture("cursor.cur");
    EXPECT_TRUE(cur.cursor);
    EXPECT_EQ(cur.hotspotX, 5);
    EXPECT_EQ(cur.hotspotY, 9);
    EXPECT_FALSE(ReadFixture("std24.ico").cursor);
    // Written as a cursor and read back.
    const auto bytes = BuildCursorFileBytes(Solid(Rgb(1, 2, 3)), 8, 0, 31, 0);
    const auto again = DecodeIconFile(bytes);
    EXPECT_TRUE(again.cursor);
    EXPECT_EQ(again.hotspotX, 31);
    EXPECT_EQ(again.hotspotY, 0);
}

// Files whose directory entries point again and again at an image that fails
// only at its end, or at images that cost the most to decode: each reads in
// a few milliseconds (bench_iconfile measures them) and takes the fallback.
TEST(IconReader, HostileFilesAreReadWithBoundedWork) {
    for (const char* name :
         {"retry.ico", "worst/retry_max.ico", "worst/retry_256.ico", "worst/many_pngs.ico",
          "worst/retry_classic.ico", "worst/big_bitmaps.ico"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFixture(name).kind, IconReadKind::Fallback);
    }
}

// 200 entries whose 1 by 1 PNG headers each end in a chunk that skips the
// headers after it, so that every one leads into the same run of empty chunks
// filling the file to 16 MiB; a 1 by 1 bitmap image comes last in the order
// tried. Each attempt is charged the stream from its offset to the file's
// end: the run is walked once, and the budget is spent before the bitmap.
TEST(IconReader, PngStreamsAreChargedTheBytesTheyMayWalk) {
    constexpr std::size_t kHeads = 200, kHead = 41;
    std::vector<std::uint8_t> bitmap(40 + 4 + 4, 0);  // 1 by 1 at 24 bits, with its mask
    Put32(bitmap.data(), 40);
    Put32(bitmap.data() + 4, 1);
    Put32(bitmap.data() + 8, 2);
    Put16(bitmap.data() + 12, 1);
    Put16(bitmap.data() + 14, 24);
    bitmap[42] = 0xFF;  // a red pixel
    const std::size_t start = 6 + 16 * (kHeads + 1);
    const std::size_t headsAt = start + bitmap.size();
    const std::size_t runAt = headsAt + kHeads * kHead + 4;
    std::vector<std::uint8_t> file(16u << 20);
    Put16(file.data() + 2, 1);
    Put16(file.data() + 4, kHeads + 1);
    auto entry = [&](std::size_t i, std::size_t size, std::size_t offset) {
        std::uint8_t* e = file.data() + 6 + 16 * i;
        e[0] = e[1] = 1;
        Put32(e + 8, static_cast<std::uint32_t>(size));
        Put32(e + 12, static_cast<std::uint32_t>(offset));
    };
    auto big32 = [](std::uint8_t* p, std::size_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    std::copy(bitmap.begin(), bitmap.end(), file.begin() + static_cast<std::ptrdiff_t>(start));
    static constexpr std::uint8_t kSignatureAndIhdr[] = {
        0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
        0,    0,   1,   0,   0,    0,    1,    8,    6, 0, 0, 0,  0,   0,   0,   0};
    for (std::size_t i = 0; i < kHeads; ++i) {
        const std::size_t at = headsAt + i * kHead;
        std::copy(std::begin(kSignatureAndIhdr), std::end(kSignatureAndIhdr),
                  file.begin() + static_cast<std::ptrdiff_t>(at));
        big32(&file[at + 33], runAt - 4 - (at + kHead));
        std::memcpy(&file[at + 37], "zzZz", 4);
        entry(i, kHead, at);
    }
    entry(kHeads, bitmap.size(), start);
    std::size_t at = runAt;
    for (; at + 24 <= file.size(); at += 12) std::memcpy(&file[at + 4], "tEXt", 4);
    std::memcpy(&file[at + 4], "IEND", 4);
    file.resize(at + 12);

    const IconReadResult r = DecodeIconFile(file);
    EXPECT_EQ(r.kind, IconReadKind::Fallback);
}

TEST(IconReader, FilesWithNoReadableImageAreRefused) {
    const auto good = BuildIconFileBytes(Solid(Rgb(200, 100, 50)), 8, PaletteHigh);
    auto put32 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    auto put16 = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
        return b;
    };
    const std::string notIcon = kNotAnIconReason, damaged = kDamagedFileReason;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        IconReadKind kind;
        std::string reason;
    };
    const Case cases[] = {
        {"empty", {}, IconReadKind::Refused, notIcon},
        {"shorter than the directory", {0, 0, 1}, IconReadKind::Refused, notIcon},
        {"reserved field set", put16(good, 0, 1), IconReadKind::Refused, notIcon},
        {"type 3", put16(good, 2, 3), IconReadKind::Refused, notIcon},
        {"cut in the header", {good.begin(), good.begin() + 40}, IconReadKind::Refused, damaged},
        {"cut in the colour bits",
         {good.begin(), good.begin() + 1500},
         IconReadKind::Refused,
         damaged},
        {"cut in the mask", {good.begin(), good.end() - 1}, IconReadKind::Refused, damaged},
        {"offset past the end", put32(good, 18, 0xFFFFFFF0u), IconReadKind::Refused, damaged},
        {"count 0", put16(good, 4, 0), IconReadKind::Refused, damaged},
        {"count negative", put16(good, 4, 0x8000), IconReadKind::Refused, damaged},
        {"count past the entries", put16({good.begin(), good.begin() + 22}, 4, 3),
         IconReadKind::Fallback, ""},
        {"unknown depth", put16(good, 36, 7), IconReadKind::Refused, damaged},
        {"run-length compression", put32(good, 38, 1), IconReadKind::Refused, damaged},
        {"huge colour count at 24 bits",
         put32(BuildIconFileBytes(Solid(0xFFFFFF), 24, 0), 54, 0x7FFFFFFF), IconReadKind::Refused,
         damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = DecodeIconFile(c.bytes);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_FALSE(r.decoded);
        ASSERT_EQ(r.canvas.Width(), 32);
        EXPECT_EQ(r.canvas, Canvas(32, 32));
    }
    EXPECT_EQ(ReadFixture("not_an_icon.ico").reason, notIcon);
    EXPECT_EQ(ReadFixture("large_png.ico").reason, kTooLargeReason);
    EXPECT_EQ(ReadFixture("damaged.ico").reason, damaged);
}

TEST(IconReader, PathsThatAreNoReadableFile) {
    char name[] = "/tmp/gc_unreadable_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path dir = name;
    EXPECT_EQ(ReadIconFile((dir / "missing.ico").string()).kind, IconReadKind::Nothing);
    EXPECT_EQ(ReadIconFile("").kind, IconReadKind::Nothing);
    const auto folder = ReadIconFile(dir.string());
    EXPECT_EQ(folder.kind, IconReadKind::Refused);
    EXPECT_EQ(folder.reason, "Is a directory");
    // A FIFO is refused at once instead of waiting for a writer.
    ASSERT_EQ(mkfifo((dir / "pipe.ico").c_str(), 0644), 0);
    const auto fifo = ReadIconFile((dir / "pipe.ico").string());
    EXPECT_EQ(fifo.kind, IconReadKind::Refused);
    EXPECT_EQ(fifo.reason, "Is a named pipe (FIFO), not a regular file");

    // No read permission: as root the check runs in a child that has become
    // an unprivileged user, since root reads every file.
    const fs::path secret = dir / "secret.ico";
    fs::copy_file(Fixture("std24.ico"), secret);
    chmod(secret.c_str(), 0);
    chmod(dir.c_str(), 0755);
    auto unreadable = [&] {
        const auto r = ReadIconFile(secret.string());
        return r.kind == IconReadKind::Refused && r.reason == std::strerror(EACCES) ? 0 : 1;
    };
    if (geteuid() == 0) {
        const pid_t child = fork();
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
            _exit(unreadable());
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
        EXPECT_EQ(unreadable(), 0);
    }
    fs::remove_all(dir);
}

TEST(ReadIconIntoEditor, EditorStateAfterOpening) {
    const fs::path dir = fs::temp_directory_path() / ("gc_load_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string good = (dir / "Good.ico").string();
    ASSERT_TRUE(SaveIconFile(Solid(Rgb(1, 2, 3)), good, 24, 0).ok);

    Editor editor;
    editor.document.Modified = true;
    editor.RecentFiles = {"/a.ico", "", "", ""};
    const Canvas before = editor.document.canvas;
    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, "").kind,
              IconReadKind::Nothing);
    EXPECT_EQ(
        ReadIconIntoEditor(editor.document, editor.RecentFiles, (dir / "missing.ico").string())
            .kind,
        IconReadKind::Nothing);
    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, "\"" + good + "\"").kind,
              IconReadKind::Nothing);  // quotes kept
    // Files that cannot be read change nothing either.
    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, dir.string()).kind,
              IconReadKind::Refused);
    EXPECT_EQ(
        ReadIconIntoEditor(editor.document, editor.RecentFiles, Fixture("not_an_icon.ico")).kind,
        IconReadKind::Refused);
    const auto damaged =
        ReadIconIntoEditor(editor.document, editor.RecentFiles, Fixture("damaged.ico"));
    EXPECT_EQ(damaged.kind, IconReadKind::Refused);
    EXPECT_EQ(damaged.reason, kDamagedFileReason);
    EXPECT_EQ(editor.RecentFiles[0], "/a.ico");
    EXPECT_TRUE(editor.document.Modified);
    EXPECT_EQ(editor.document.canvas, before);
    EXPECT_EQ(editor.document.CurrentFileName, "");

    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, good).kind,
              IconReadKind::Picture);
    EXPECT_FALSE(editor.document.Modified);
    EXPECT_EQ(editor.document.CurrentFileName, good);
    EXPECT_EQ(editor.document.canvas, Solid(Rgb(1, 2, 3)));
    EXPECT_EQ(editor.RecentFiles[0], good);
    EXPECT_EQ(editor.RecentFiles[1], "/a.ico");

    EXPECT_FALSE(editor.document.CurrentFileIsCursor);
    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, Fixture("cursor.cur")).kind,
              IconReadKind::Picture);
    EXPECT_TRUE(editor.document.CurrentFileIsCursor);
    EXPECT_EQ(editor.document.CursorHotspotX, 5);
    EXPECT_EQ(editor.document.CursorHotspotY, 9);
    EXPECT_EQ(ReadIconIntoEditor(editor.document, editor.RecentFiles, good).kind,
              IconReadKind::Picture);
    EXPECT_FALSE(editor.document.CurrentFileIsCursor);

    // The fallback replaces the Canvas with black and leaves the recent files.
    editor.document.Modified = true;
    EXPECT_EQ(
        ReadIconIntoEditor(editor.document, editor.RecentFiles, Fixture("undecodable.ico")).kind,
        IconReadKind::Fallback);
    EXPECT_FALSE(editor.document.Modified);
    EXPECT_EQ(editor.document.CurrentFileName, Fixture("undecodable.ico"));
    EXPECT_EQ(editor.document.canvas, Canvas(32, 32));
    EXPECT_EQ(editor.RecentFiles[0], good);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gc
