// X cursor files: the scaling to each size, the file layout, the bounded
// reader, and X cursors made from cursor, icon and animated cursor files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/canvas/sized_picture.h"
#include "core/export/animated_cursor.h"
#include "core/iconfile/icon_writer.h"
#include "core/io/little_endian.h"
#include "core/xcursor/cursor_theme.h"
#include "core/xcursor/xcursor_build.h"
#include "core/xcursor/xcursor_file.h"

namespace gc {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low byte first, the order in which cursor, RIFF and X cursor files store their
// numbers.
void Add32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Add16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

ArgbPicture Solid(int w, int h, std::uint32_t argb) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)};
}

// One image to be written by CursorFile. The hotspot is stored for type 2 only; an icon entry has
// other values in those two fields.
struct CursorImage {
    ArgbPicture picture;
    int xhot = 0, yhot = 0;
    int depth = 32;  // or 24, with the mask from alpha 0
};

// A cursor (type 2) or icon (type 1) file of 32 or 24-bit bitmap images.
Bytes CursorFile(const std::vector<CursorImage>& images, int type = 2) {
    Bytes b;
    // The 6-byte file header: a reserved 0, the type and the image count.
    Add16(b, 0);
    Add16(b, static_cast<std::uint32_t>(type));
    Add16(b, static_cast<std::uint32_t>(images.size()));
    std::vector<Bytes> data;
    for (const auto& im : images) {
        Bytes d;
        const int w = im.picture.width, h = im.picture.height;
        // The 40-byte bitmap header. Its height is doubled because it counts the colour rows and
        // the mask rows together.
        Add32(d, 40);
        Add32(d, static_cast<std::uint32_t>(w));
        Add32(d, static_cast<std::uint32_t>(2 * h));
        Add16(d, 1);
        Add16(d, static_cast<std::uint32_t>(im.depth));
        // Six zero fields fill the header up: 16 bytes are written so far, and 24 more make 40.
        for (int i = 0; i < 6; ++i) Add32(d, 0);
        // Bitmap rows are stored bottom up. Padding by the size of d works because the header is
        // 40 bytes, a multiple of 4, so each 24-bit row starts aligned.
        for (int r = h - 1; r >= 0; --r) {
            for (int x = 0; x < w; ++x) {
                if (im.depth == 32) {
                    Add32(d, im.picture.At(x, r));
                } else {
                    // 24-bit pixels are stored as blue, green, red, which are the three low bytes
                    // of the ARGB value from the lowest up.
                    for (int shift : {0, 8, 16})
                        d.push_back(static_cast<std::uint8_t>(im.picture.At(x, r) >> shift));
                }
            }
            while (im.depth == 24 && d.size() % 4 != 0) d.push_back(0);
        }
        // One bit per pixel, rounded up to whole 32-bit words: width 16 takes 4 bytes a row, width
        // 48 takes 8.
        const int maskStride = ((w + 31) / 32) * 4;
        for (int r = h - 1; r >= 0; --r) {
            Bytes row(static_cast<std::size_t>(maskStride), 0);
            // A set mask bit means transparent, and the leftmost pixel of each byte is its highest
            // bit.
            for (int x = 0; x < w; ++x)
                if (ArgbAlpha(im.picture.At(x, r)) == 0) row[x / 8] |= 0x80 >> (x % 8);
            d.insert(d.end(), row.begin(), row.end());
        }
        data.push_back(d);
    }
    // Image data follows the header and a 16-byte entry for each image, so with three images the
    // first one starts at 6 + 48 = 54.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto& im = images[i];
        // The size fields are single bytes. A width of 256 would wrap to 0, which is how the
        // format writes 256.
        b.push_back(static_cast<std::uint8_t>(im.picture.width));
        b.push_back(static_cast<std::uint8_t>(im.picture.height));
        b.push_back(0);
        b.push_back(0);
        // A cursor entry keeps its hotspot where an icon entry keeps planes and bit depth. The
        // icon values here are fixed at 1 and 32, whatever the depth of the image.
        Add16(b, type == 2 ? static_cast<std::uint32_t>(im.xhot) : 1);
        Add16(b, type == 2 ? static_cast<std::uint32_t>(im.yhot) : 32);
        Add32(b, static_cast<std::uint32_t>(data[i].size()));
        Add32(b, offset);
        offset += static_cast<std::uint32_t>(data[i].size());
    }
    for (const auto& d : data) b.insert(b.end(), d.begin(), d.end());
    return b;
}

// An animated cursor of frames with an optional sequence and rates.
Bytes AniFile(const std::vector<Bytes>& frames, std::uint32_t displayRate,
              const std::vector<std::uint32_t>& seq = {},
              const std::vector<std::uint32_t>& rates = {}) {
    Bytes body;
    // Writes one RIFF chunk. Odd data gets a padding byte that the size field leaves out; a reader
    // has to skip it to find the next chunk.
    auto chunk = [&body](const char* id, const Bytes& data) {
        body.insert(body.end(), id, id + 4);
        Add32(body, static_cast<std::uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() % 2) body.push_back(0);
    };
    Bytes anih;
    // Steps are what is played, frames are what is stored. A sequence can repeat frames, so the
    // two counts may differ.
    const std::size_t steps = seq.empty() ? frames.size() : seq.size();
    // Nine 32-bit fields make the 36 bytes that the first one states. In the last field, bit 0
    // says the frames are icon or cursor data and bit 1 that a sequence chunk exists.
    for (const std::uint32_t v :
         {36u, static_cast<std::uint32_t>(frames.size()), static_cast<std::uint32_t>(steps), 0u, 0u,
          0u, 0u, displayRate, seq.empty() ? 1u : 3u})
        Add32(anih, v);
    chunk("anih", anih);
    if (!rates.empty()) {
        Bytes r;
        for (auto v : rates) Add32(r, v);
        chunk("rate", r);
    }
    if (!seq.empty()) {
        Bytes s;
        for (auto v : seq) Add32(s, v);
        chunk("seq ", s);
    }
    // The list type comes first inside the LIST data, so the chunk size counts these four bytes
    // too.
    Bytes list = {'f', 'r', 'a', 'm'};
    for (const Bytes& f : frames) {
        list.insert(list.end(), {'i', 'c', 'o', 'n'});
        Add32(list, static_cast<std::uint32_t>(f.size()));
        list.insert(list.end(), f.begin(), f.end());
        if (f.size() % 2) list.push_back(0);
    }
    chunk("LIST", list);
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8-byte header but includes the four bytes of the form type,
    // hence the 4.
    Add32(out, static_cast<std::uint32_t>(body.size() + 4));
    out.insert(out.end(), {'A', 'C', 'O', 'N'});
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

TEST(SizedPicture, AreaRuleTakesAlphaFromTheOpaqueShare) {
    // Two by two cells into one: 0 to 4 opaque cells give alpha 0, 64, 128,
    // 191 and 255; the colour is the mean of the opaque cells.
    struct Case {
        std::vector<std::uint32_t> cells;
        // For two red cells, one blue and one clear, the red is 255 * 2 / 3 = 170 (AA) and the
        // blue 255 / 3 = 85 (55). The clear cell lowers the alpha but does not darken the colour.
        std::uint32_t expected;
    } cases[] = {
        {{0, 0, 0, 0}, 0},
        {{kRed, 0, 0, 0}, 0x40FF0000u},
        {{kRed, kBlue, 0, 0}, 0x80800080u},
        {{kRed, kRed, kBlue, 0}, 0xBFAA0055u},
        {{kRed, kRed, kBlue, kBlue}, 0xFF800080u},
    };
    for (const auto& c : cases) {
        const ArgbPicture p{2, 2, c.cells};
        EXPECT_EQ(ScalePicture(p, 1, 1).pixels[0], c.expected) << std::hex << c.expected;
    }
    // 32 into 24: each pixel covers 4/3 cells a side; an opaque cell in a
    // transparent field lands as the share of it under each pixel.
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(0, 0, raster::Rgb(255, 0, 0));
    // 9/16 of 255 is 143.4, which gives the alpha 8F below, while the red stays at full strength.
    const ArgbPicture small = ScalePicture(PictureOfCanvas(canvas), 24, 24);
    // Pixel 0 covers cell 0 whole of its 4/3 by 4/3: share 9/16.
    EXPECT_EQ(small.At(0, 0), 0x8FFF0000u);
    // Pixel 1 spans columns 4/3 to 8/3, clear of cell 0, so it gets no share of it.
    EXPECT_EQ(small.At(1, 0), 0);
}

TEST(SizedPicture, WholePixelsWhenEnlarging) {
    const ArgbPicture p{2, 1, {kRed, kBlue}};
    // 2 into 3: the blocks are of uneven width (x * 2 / 3: 0, 0, 1).
    EXPECT_EQ(ScalePicture(p, 3, 1).pixels, (std::vector<std::uint32_t>{kRed, kRed, kBlue}));
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(31, 31, raster::Rgb(0, 0, 255));
    const ArgbPicture big = ScalePicture(PictureOfCanvas(canvas), 48, 48);
    // 47 * 32 / 48 rounds down to 31, the painted cell.
    EXPECT_EQ(big.At(47, 47), kBlue);
    EXPECT_EQ(big.At(46, 46), 0u);  // 46 * 32 / 48 = 30
    EXPECT_EQ(big.At(45, 45), 0u);
}

TEST(XcursorFile, LayoutAndPremultipliedPixels) {
    XcursorImage image{32, 1, 1, 50, ArgbPicture{2, 2, {0x80FF0000u, 0, kBlue, 0xFF102030u}}};
    const Bytes b = EncodeXcursorFile(std::vector<XcursorImage>{image});
    // File header, one table entry, the image chunk's header and four pixels of 4 bytes.
    ASSERT_EQ(b.size(), 16u + 12 + 36 + 16);
    EXPECT_EQ(std::memcmp(b.data(), "Xcur", 4), 0);
    EXPECT_EQ(Get32(&b[4]), 16u);
    EXPECT_EQ(Get32(&b[8]), 0x00010000u);
    EXPECT_EQ(Get32(&b[12]), 1u);
    EXPECT_EQ(Get32(&b[16]), kXcursorImageType);
    EXPECT_EQ(Get32(&b[20]), 32u);
    // The table entry holds the chunk's position: 16 + 12 = 28, right behind the one-entry table.
    EXPECT_EQ(Get32(&b[24]), 28u);
    // The chunk header in file order: its own size, type, nominal size, version, width, height,
    // hotspot x and y, delay. Type and nominal size repeat the table entry, and the reader
    // requires the nominal sizes to agree.
    const std::uint32_t chunk[] = {36, kXcursorImageType, 32, 1, 2, 2, 1, 1, 50};
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(Get32(&b[28 + 4 * i]), chunk[i]) << i;
    EXPECT_EQ(Get32(&b[64]), 0x80800000u);  // red at half alpha, premultiplied
    EXPECT_EQ(Get32(&b[68]), 0u);
    EXPECT_EQ(Get32(&b[76]), 0xFF102030u);
}

TEST(XcursorFile, EncodeRefusesAHotspotOutside) {
    // Valid hotspots in a 2-pixel-wide image are 0 and 1, so 2 is just outside. The encoder
    // reports refusal by returning no bytes.
    XcursorImage image{32, 2, 0, 0, Solid(2, 2, kRed)};
    EXPECT_TRUE(EncodeXcursorFile(std::vector<XcursorImage>{image}).empty());
    image.xhot = 1;
    EXPECT_FALSE(EncodeXcursorFile(std::vector<XcursorImage>{image}).empty());
}

TEST(XcursorFile, RoundTripAndNearestSize) {
    // Two images share the nominal size 32 and form an animation. In the first image the green 128
    // at alpha 64 is stored as 128 * 64 / 255 = 32; going back, 32 * 255 / 64 = 127.5 has to round
    // up for the lists to match.
    std::vector<XcursorImage> images = {
        {24, 1, 2, 0, Solid(24, 24, 0x40FF8000u)},
        {32, 5, 6, 100, Solid(32, 32, kRed)},
        {32, 5, 6, 200, Solid(32, 32, kBlue)},
        {48, 7, 8, 0, Solid(48, 48, 0xFF00FF00u)},
    };
    const Bytes b = EncodeXcursorFile(images);
    const XcursorDecodeResult all = DecodeXcursorFile(b);
    ASSERT_TRUE(all.ok);
    ASSERT_EQ(all.images.size(), 4u);
    // 0x40FF8000 premultiplied and back: the channels come back exactly.
    EXPECT_EQ(all.images, images);
    // Each nominal size is listed once, although 32 has two images.
    EXPECT_EQ(XcursorNominalSizes(b), (std::vector<std::uint32_t>{24, 32, 48}));
    // A tie goes to the larger size: 28 is 4 away from both 24 and 32 and takes 32, and 40 takes
    // 48 in the same way. Requests beyond either end take the smallest or largest size.
    struct Case {
        int size;
        std::uint32_t nominal;
    } cases[] = {{32, 32}, {0, 24}, {28, 32}, {27, 24}, {40, 48}, {36, 32}, {1000, 48}};
    for (const auto& c : cases) {
        const auto near = XcursorImageNearest(b, c.size);
        ASSERT_TRUE(near) << c.size;
        EXPECT_EQ(near->nominal, c.nominal) << c.size;
        if (c.nominal == 32) {
            EXPECT_EQ(near->delay, 100u);  // the first frame
        }
    }
}

TEST(XcursorFile, HostileFilesAreBounded) {
    const Bytes good =
        EncodeXcursorFile(std::vector<XcursorImage>{{32, 0, 0, 0, Solid(16, 16, kRed)}});
    // Damages one 32-bit field in a copy of the valid file, so each case fails for one reason. The
    // chunk starts at 28, so 28 + 16 is its width.
    auto with = [&good](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        Put32(&b[at], v);
        return b;
    };
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes twice = good;  // a second table entry pointing at the same chunk
    Put32(&twice[12], 2);
    // The new entry copies the first one and pushes the chunk from 28 to 40. Both position fields,
    // at 24 and at 36, must then say 40, or the file would be refused for a bad position instead.
    twice.insert(twice.begin() + 28, good.begin() + 16, good.begin() + 28);
    Put32(&twice[24], 40);
    Put32(&twice[36], 40);
    const Bytes cases[] = {
        with(12, 0x10000000u),  // more table entries than the file holds
        with(4, 0xFFFFFFF0u),   // header size past the end
        with(28 + 16, 2000),    // width over 1024
        with(28 + 16, 0),       // width 0
        with(28 + 24, 17),      // hotspot outside
        with(28 + 8, 24),       // chunk disagrees with its table entry
        with(24, 0xFFFFFFF0u),  // chunk position past the end
        truncated,
        Bytes{'X', 'c', 'u', 'r'},
    };
    // The decoder, the nearest-size lookup and the canvas import must all refuse the same input.
    for (const Bytes& b : cases) {
        EXPECT_FALSE(DecodeXcursorFile(b).ok);
        EXPECT_FALSE(XcursorImageNearest(b, 32));
        EXPECT_EQ(DecodeXcursorIntoCanvas(b).kind, IconReadKind::Refused);
    }
    // The same chunk twice decodes once: never more pixels than the file holds.
    const auto result = DecodeXcursorFile(twice);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.images.size(), 1u);
    // A wrong signature has its own reason, so callers can tell another file type from a damaged X
    // cursor.
    EXPECT_EQ(DecodeXcursorFile(Bytes{'I', 'c', 'o', 'n'}).reason, kNotAnXcursorReason);
}

TEST(XcursorRead, OpensTheNominal32AsACursor) {
    // Alpha 127 and 128 lie on either side of the opacity threshold, since a canvas cell is either
    // a colour or the transparent key. Index 33 is column 1 of row 1.
    ArgbPicture p = Solid(32, 32, 0x7FFFFFFFu);  // alpha 127: the key
    p.pixels[0] = 0x80FF0000u;                   // alpha 128: opaque, colour un-premultiplied
    p.pixels[33] = kBlue;
    // The neighbouring sizes are solid blue with the hotspot at 0, 0, so choosing the wrong image
    // would show in both colour and hotspot.
    const std::vector<XcursorImage> images = {
        {24, 0, 0, 0, Solid(24, 24, kBlue)}, {32, 9, 4, 0, p}, {48, 0, 0, 0, Solid(48, 48, kBlue)}};
    const IconReadResult r = DecodeXcursorIntoCanvas(EncodeXcursorFile(images));
    ASSERT_EQ(r.kind, IconReadKind::Picture);
    EXPECT_TRUE(r.cursor && r.xcursor);
    EXPECT_EQ(r.hotspotX, 9);
    EXPECT_EQ(r.hotspotY, 4);
    EXPECT_EQ(r.canvas.GetPixel(0, 0), raster::Rgb(255, 0, 0));
    EXPECT_EQ(r.canvas.GetPixel(1, 1), raster::Rgb(0, 0, 255));
    EXPECT_EQ(r.canvas.GetPixel(2, 2), TransparentKey);
    // Only 64: brought to 32 by area, hotspot scaled.
    const IconReadResult big = DecodeXcursorIntoCanvas(
        EncodeXcursorFile(std::vector<XcursorImage>{{64, 63, 10, 0, Solid(64, 64, kRed)}}));
    EXPECT_EQ(big.canvas.GetPixel(31, 31), raster::Rgb(255, 0, 0));
    // 63 * 32 / 64 = 31.5 is rounded down; rounding up would give 32, outside the canvas.
    EXPECT_EQ(big.hotspotX, 31);
    EXPECT_EQ(big.hotspotY, 5);
}

TEST(XcursorBuild, CanvasAtTheExportSizes) {
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(31, 0, raster::Rgb(0, 0, 255));
    const auto result = DecodeXcursorFile(BuildXcursorFileOfCanvas(canvas, 31, 5));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.images.size(), 4u);
    // Hotspots scale by size / 32 and round down. For 24 pixels, 31 gives 23.25 and 5 gives 3.75,
    // hence 23 and 3; for 48 they give 46.5 and 7.5, hence 46 and 7.
    const int hot[4][2] = {{23, 3}, {31, 5}, {46, 7}, {62, 10}};
    for (std::size_t i = 0; i < 4; ++i) {
        const XcursorImage& im = result.images[i];
        EXPECT_EQ(im.nominal, static_cast<std::uint32_t>(kXcursorExportSizes[i]));
        EXPECT_EQ(im.picture.width, kXcursorExportSizes[i]);
        EXPECT_EQ(im.xhot, hot[i][0]);
        EXPECT_EQ(im.yhot, hot[i][1]);
    }
    EXPECT_EQ(result.images[2].picture.At(47, 0), kBlue);
    EXPECT_EQ(result.images[2].picture.At(46, 0), 0u);  // 46 * 32 / 48 rounds down to 30
    // At 64 each cell becomes a 2 by 2 block, so cell 31, 0 covers columns 62 and 63 in rows 0 and
    // 1.
    EXPECT_EQ(result.images[3].picture.At(62, 1), kBlue);
    EXPECT_EQ(result.images[0].picture.At(23, 0), 0x8F0000FFu);  // 9/16 of it is cell 31
    // Columns run from 0 to 31, so a hotspot at 32 yields no file.
    EXPECT_TRUE(BuildXcursorFileOfCanvas(canvas, 32, 0).empty());
}

TEST(XcursorBuild, SizesComeFromTheNearestImageNotSmaller) {
    // 16 (red) and 48 (blue) at 32 bits, and a 48 (green) at 24 bits passed
    // over for the deeper one, though it comes first.
    const Bytes cur = CursorFile({{Solid(48, 48, 0xFF00FF00u), 1, 1, 24},
                                  {Solid(16, 16, kRed), 15, 0},
                                  {Solid(48, 48, kBlue), 47, 24}});
    const SourceRead source = ReadCursorSource(cur);
    ASSERT_TRUE(source.ok);
    // Without sizes: the file's own sizes, kept as they are.
    auto kept = BuildXcursorImages(source.frames, {});
    // Three images come in but two come out, because the two 48s are merged into the deeper one.
    ASSERT_TRUE(kept.ok);
    ASSERT_EQ(kept.images.size(), 2u);
    EXPECT_EQ(kept.images[0].nominal, 16u);
    EXPECT_EQ(kept.images[0].xhot, 15);
    EXPECT_EQ(kept.images[1].nominal, 48u);
    EXPECT_EQ(kept.images[1].yhot, 24);
    // 16: exact; 24 and 32: from the 48; 64: from the largest.
    auto sized = BuildXcursorImages(source.frames, {{32, 16, 64, 24}, std::nullopt});
    ASSERT_TRUE(sized.ok);
    ASSERT_EQ(sized.images.size(), 4u);
    const std::uint32_t colour[] = {kRed, kBlue, kBlue, kBlue};
    // 16 keeps its own hotspot. The others scale 47 from the 48-pixel image and round down: 23.5
    // to 23, 31.3 to 31 and 62.7 to 62.
    const int xhot[] = {15, 23, 31, 62};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sized.images[i].picture.At(0, 0), colour[i]) << i;
        EXPECT_EQ(sized.images[i].xhot, xhot[i]) << i;
    }
    // --hotspot counts in the largest image and is scaled to each.
    auto moved = BuildXcursorImages(source.frames, {{}, std::pair{12, 36}});
    ASSERT_TRUE(moved.ok);
    // 12 and 36 are positions in the 48-pixel image, so at 16 pixels they become 12 * 16 / 48 = 4
    // and 36 * 16 / 48 = 12.
    EXPECT_EQ(moved.images[0].xhot, 4);
    EXPECT_EQ(moved.images[0].yhot, 12);
    // 48 is one past the last column of the largest image.
    EXPECT_FALSE(BuildXcursorImages(source.frames, {{}, std::pair{48, 0}}).ok);
}

TEST(XcursorBuild, AlphaKeptAndInvertingPixelsShown) {
    ArgbPicture p = Solid(32, 32, 0);
    p.pixels[0] = 0x40FF0000u;
    const SourceRead alpha = ReadCursorSource(CursorFile({{p, 0, 0}}, 1));
    ASSERT_TRUE(alpha.ok);
    EXPECT_EQ(alpha.frames[0].images[0].picture.At(0, 0), 0x40FF0000u);
    // An icon has no hotspot. The entry holds 1 and 32 in those fields, and reading them as a
    // hotspot would give 1 here.
    EXPECT_EQ(alpha.frames[0].images[0].xhot, 0);
    // A 24-bit cursor as the editor writes it: key transparent.
    Canvas canvas = MakeCanvas();
    canvas.SetPixel(1, 0, raster::Rgb(0, 255, 0));
    const Bytes written = BuildCursorFileBytes(canvas, 24, PaletteNone, 3, 4);
    const SourceRead plain = ReadCursorSource(written);
    ASSERT_TRUE(plain.ok);
    const SourceImage& image = plain.frames[0].images[0];
    EXPECT_EQ(image.picture.At(1, 0), 0xFF00FF00u);
    // This cell was left unpainted, so it still has the key colour and is written with its mask
    // bit set.
    EXPECT_EQ(image.picture.At(0, 0), 0u);
    EXPECT_EQ(image.xhot, 3);
    EXPECT_EQ(image.yhot, 4);
    // A pixel with mask bit 1 over white inverts: it shows black.
    Bytes inverting = written;
    const std::size_t bits = 6 + 16 + 40 + 4;
    // A 24-bit row of 32 pixels takes 96 bytes without padding. Rows run bottom up, so the top row
    // comes after 31 others.
    const std::size_t topRow = bits + 96 * 31;
    // The mask bit of this pixel is already 1, so turning its three colour bytes white is enough
    // to make it invert.
    inverting[topRow] = inverting[topRow + 1] = inverting[topRow + 2] = 0xFF;
    const SourceRead inv = ReadCursorSource(inverting);
    ASSERT_TRUE(inv.ok);
    EXPECT_EQ(inv.frames[0].images[0].picture.At(0, 0), 0xFF000000u);
}

TEST(XcursorBuild, APngFileIsAnIconOfOneImage) {
    std::ifstream in(GC_FIXTURES_DIR "/bare_png.ico", std::ios::binary);
    const Bytes png{std::istreambuf_iterator<char>(in), {}};
    // A fixture that cannot be opened gives an empty vector; stopping here keeps that from looking
    // like a decoding error.
    ASSERT_FALSE(png.empty());
    const SourceRead source = ReadCursorSource(png);
    ASSERT_TRUE(source.ok) << source.reason;
    ASSERT_EQ(source.frames[0].images.size(), 1u);
    EXPECT_EQ(source.frames[0].images[0].picture.width, 64);
    EXPECT_EQ(source.frames[0].images[0].depth, 32);
    EXPECT_EQ(ReadCursorSource(Bytes{'G', 'I', 'F', '8'}).reason, kNotACursorReason);
}

TEST(XcursorBuild, AnimationFramesInSequenceOrderWithTheirDelays) {
    const Bytes red = CursorFile({{Solid(32, 32, kRed), 1, 2}});
    const Bytes blue = CursorFile({{Solid(32, 32, kBlue), 3, 4}});
    // The sequence plays blue, red, blue. Rates belong to steps, not to stored frames, so blue is
    // shown with two different delays. They count sixtieths of a second: 7 * 1000 / 60 = 116.7.
    const Bytes ani = AniFile({red, blue}, 6, {1, 0, 1}, {6, 7, 10});
    // Delays: 6 -> 100 ms, 7 -> 116.7 -> 117, 10 -> 166.7 -> 167.
    const SourceRead source = ReadCursorSource(ani);
    ASSERT_TRUE(source.ok);
    const auto build = BuildXcursorImages(source.frames, {{24, 32}, std::nullopt});
    ASSERT_TRUE(build.ok);
    // Three steps at two sizes. The images are grouped by size, with the steps in playing order
    // inside each group, so i % 3 is the step.
    ASSERT_EQ(build.images.size(), 6u);
    const std::uint32_t delays[] = {100, 117, 167};
    const std::uint32_t colours[] = {kBlue, kRed, kBlue};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(build.images[i].nominal, i < 3 ? 24u : 32u);
        EXPECT_EQ(build.images[i].delay, delays[i % 3]);
        EXPECT_EQ(build.images[i].picture.At(5, 5), colours[i % 3]);
    }
    // Without a rate chunk every step takes the header's rate.
    const SourceRead plain = ReadCursorSource(AniFile({red, blue}, 9));
    ASSERT_TRUE(plain.ok);
    // 9 * 1000 / 60 = 150. With no sequence the steps follow the stored order, so step 1 is the
    // blue frame with its own hotspot.
    EXPECT_EQ(plain.frames[1].delay, 150u);
    EXPECT_EQ(plain.frames[1].images[0].xhot, 3);
}

TEST(XcursorBuild, HostileAnimationsAreRefused) {
    const Bytes frame = CursorFile({{Solid(32, 32, kRed), 1, 2}});
    Bytes pastEnd = AniFile({frame}, 6);
    // RIFF, its size, ACON and the chunk id take 4 bytes each, which puts the size field at 16.
    // The chunk's data starts at 20, so the frame count below is at 24.
    Put32(&pastEnd[16], 0x7FFFFFF0u);  // the anih chunk's size
    Bytes manyFrames = AniFile({frame}, 6);
    Put32(&manyFrames[24], 1000000000u);
    const Bytes cases[] = {
        pastEnd,
        manyFrames,
        AniFile({frame}, 6, {0, 1}),          // a sequence index past the frames
        AniFile({frame, frame}, 6, {}, {6}),  // a rate chunk shorter than the steps
        AniFile({Bytes{'x', 'y'}}, 6),        // a frame that is not a cursor
        AniFile({}, 6),                       // no frames
    };
    for (const Bytes& b : cases) EXPECT_FALSE(ReadCursorSource(b).ok);
}

}  // namespace
}  // namespace gc

namespace gc {
namespace {

// Keeps each char as one byte, so E9 reaches the parser as a single Latin-1 character and not as
// UTF-8.
std::vector<std::uint8_t> Latin1(const std::string& s) { return {s.begin(), s.end()}; }

TEST(CursorScheme, ReadsTheSchemeLineThroughItsStrings) {
    // An 8-bit .inf: sections and keys in any case, comments, a continued
    // line, an unknown %10% kept, an empty entry, %% for a percent sign.
    const std::string inf =
        "[strings]\r\nName = \"Caf\xE9 / 2\"  ; the name\r\nArrow=\"Pfeil.cur\"\r\n"
        "[SCHEME.REG]\r\n"
        "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%NAME%\",,\"%10%\\x\\%arrow%,,\\\r\n"
        "C:\\cursors\\50%%.ani,%other%\"\r\n";
    // The parser fills this in when it returns no scheme, so a failed assertion can print the
    // cause.
    std::string reason;
    const auto scheme = ParseCursorScheme(Latin1(inf), reason);
    ASSERT_TRUE(scheme) << reason;
    EXPECT_EQ(scheme->name, "Caf\xC3\xA9 / 2");
    EXPECT_EQ(ThemeNameOf(scheme->name), "Caf\xC3\xA9 - 2");
    // Directories are dropped after the strings are expanded. The second path ends in %arrow%,
    // which becomes Pfeil.cur, and the empty entry stays so that later files keep their role
    // positions.
    EXPECT_EQ(scheme->files, (std::vector<std::string>{"Pfeil.cur", "", "50%.ani", "%other%"}));
    EXPECT_FALSE(ParseCursorScheme(Latin1("[Strings]\nA=b\n"), reason));
    EXPECT_FALSE(reason.empty());
    // As a directory name, ".." would mean the parent directory, so no theme name comes back.
    EXPECT_EQ(ThemeNameOf(".."), "");
}

TEST(CursorScheme, RolesAndTheirNames) {
    EXPECT_EQ(SchemeRoleIndex("ibeam"), 5u);
    EXPECT_FALSE(SchemeRoleIndex("Pointer"));
    EXPECT_EQ(XcursorNamesOfRole(0).front(), "left_ptr");
    EXPECT_EQ(XcursorNamesOfRole(14)[1], "pointer");
    // Person is a known role, so its index can be dereferenced, but it has no X cursor names. Code
    // that takes the first name of a role must allow for an empty list.
    EXPECT_TRUE(XcursorNamesOfRole(*SchemeRoleIndex("Person")).empty());
}

}  // namespace
}  // namespace gc
