// Icons carried by files: PE32, PE32+ and NE executables built by the build
// (see tests/fixtures/exe), their broken variants, icon files, and files that
// carry none.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/iconfile/icon_writer.h"
#include "core/io/little_endian.h"
#include "core/raster/ops.h"
#include "core/resources/icon_source.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using raster::Rgb;

std::string ExeFixture(const std::string& name) {
    return std::string(GC_EXE_FIXTURES_DIR) + "/" + name;
}

#define REQUIRE_FIXTURE(path)                                                    \
    do {                                                                         \
        if (!fs::exists(path)) GTEST_SKIP() << path << " not built (mingw-w64)"; \
    } while (0)

constexpr Colour kGreen = Rgb(0, 128, 0), kRed = Rgb(255, 0, 0), kYellow = Rgb(255, 255, 0),
                 kNavy = Rgb(0, 0, 128), kBrown = Rgb(200, 100, 50), kBlue = Rgb(0, 0, 255);

// Checks the pictures of the groups every full fixture holds, by group name.
void ExpectGroup(const IconSource& source, int index) {
    SCOPED_TRACE("icon " + std::to_string(index));
    const auto p = source.Picture(index);
    const std::string name = source.Name(index);
    if (name == "#4") {  // the broken 32 by 32 image is skipped for the 16 by 16 one
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, 16);
        EXPECT_EQ(p->canvas.GetPixel(31, 31), kBrown);
        return;
    }
    ASSERT_TRUE(p);
    const Canvas& c = p->canvas;
    if (name == "APPICON") {
        EXPECT_EQ(p->bitCount, 4);
        EXPECT_EQ(c.GetPixel(0, 5), TransparentKey);
        EXPECT_EQ(c.GetPixel(1, 5), kGreen);
    } else if (name == "#1") {
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(p->bitCount, 24);
        EXPECT_EQ(c.GetPixel(0, 0), TransparentKey);   // mask over black
        EXPECT_EQ(c.GetPixel(1, 0), Rgb(0, 63, 127));  // inverting white
        EXPECT_EQ(c.GetPixel(2, 0), Rgb(255, 192, 127));
        EXPECT_EQ(c.GetPixel(3, 0), kRed);
    } else if (name == "#2") {  // 48 by 48, top three rows transparent
        EXPECT_EQ(p->width, 48);
        EXPECT_EQ(c.GetPixel(10, 1), TransparentKey);
        EXPECT_EQ(c.GetPixel(10, 2), kYellow);
    } else if (name == "#3") {  // a 256 by 256 PNG first; the 32 by 32 image is taken
        EXPECT_EQ(p->width, 32);
        EXPECT_EQ(c.GetPixel(7, 7), kNavy);
    } else {
        ADD_FAILURE() << "unexpected group " << name;
    }
}

TEST(IconSource, ExecutablesListGroupsInDirectoryOrder) {
    struct Case {
        const char* file;
        IconSourceKind kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"pe32.exe", IconSourceKind::Pe, {"APPICON", "#1", "#2", "#3", "#4"}},
        {"pe64.exe", IconSourceKind::Pe, {"APPICON", "#1", "#2", "#3", "#4"}},
        {"icons16.exe", IconSourceKind::Ne, {"APPICON", "#1", "#2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = ExeFixture(c.file);
        if (!fs::exists(path)) {
            std::printf("skipping %s: not built\n", c.file);
            continue;
        }
        const IconSource source = IconSource::Open(path);
        EXPECT_EQ(source.Kind(), c.kind);
        ASSERT_EQ(source.Count(), static_cast<int>(c.names.size()));
        for (int i = 0; i < source.Count(); ++i) {
            EXPECT_EQ(source.Name(i), c.names[static_cast<std::size_t>(i)]);
            ExpectGroup(source, i);
        }
        EXPECT_FALSE(source.Picture(-1));
        EXPECT_FALSE(source.Picture(source.Count()));
    }
}

TEST(IconSource, BrokenExecutablesGiveWhatIsSound) {
    // Every group's language directory points back at the root: no picture, no hang.
    const std::string cyclic = ExeFixture("pe64_cyclic.exe");
    REQUIRE_FIXTURE(cyclic);
    const IconSource loop = IconSource::Open(cyclic);
    EXPECT_EQ(loop.Count(), 5);
    for (int i = 0; i < loop.Count(); ++i) EXPECT_FALSE(loop.Picture(i)) << i;

    // Group 1's 32 by 32 image is missing: its 16 by 16 image stands in.
    const IconSource missing = IconSource::Open(ExeFixture("pe64_missing_image.exe"));
    ASSERT_EQ(missing.Count(), 5);
    const auto one = missing.Picture(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->width, 16);
    EXPECT_EQ(one->canvas.GetPixel(20, 20), kBlue);
    ExpectGroup(missing, 0);

    // A root directory whose counts run past the section lists nothing.
    const IconSource past = IconSource::Open(ExeFixture("pe64_count_past_section.exe"));
    EXPECT_EQ(past.Kind(), IconSourceKind::Pe);
    EXPECT_EQ(past.Count(), 0);

    // Cut inside the resources: whatever is listed decodes or says no.
    const IconSource cut = IconSource::Open(ExeFixture("pe64_truncated.exe"));
    for (int i = 0; i < cut.Count(); ++i) EXPECT_FALSE(cut.Picture(i));
}

TEST(IconSource, BrokenNeFiles) {
    const std::string past = ExeFixture("ne_count_past_table.exe");
    REQUIRE_FIXTURE(past);
    const IconSource counts = IconSource::Open(past);
    EXPECT_EQ(counts.Kind(), IconSourceKind::Ne);
    for (int i = 0; i < counts.Count(); ++i) counts.Picture(i);  // bounded, no crash

    const IconSource cut = IconSource::Open(ExeFixture("ne_truncated.exe"));
    EXPECT_EQ(cut.Kind(), IconSourceKind::Ne);
    ASSERT_EQ(cut.Count(), 3);
    EXPECT_FALSE(cut.Picture(2));  // its data lies past the end
}

TEST(IconSource, IconFilesGiveOneIconPerImage) {
    const IconSource source = IconSource::Open(std::string(GC_FIXTURES_DIR) + "/multi_8_24.ico");
    EXPECT_EQ(source.Kind(), IconSourceKind::IconFile);
    ASSERT_EQ(source.Count(), 2);
    const auto blue = source.Picture(0);
    const auto red = source.Picture(1);
    ASSERT_TRUE(blue && red);
    EXPECT_EQ(blue->bitCount, 8);
    EXPECT_EQ(blue->canvas.GetPixel(0, 0), kBlue);
    EXPECT_EQ(red->canvas.GetPixel(0, 0), TransparentKey ^ kRed);  // red under the mask inverts
    EXPECT_EQ(red->canvas.GetPixel(1, 0), kRed);

    const IconSource cursor = IconSource::Open(std::string(GC_FIXTURES_DIR) + "/cursor.cur");
    EXPECT_EQ(cursor.Count(), 1);
    EXPECT_TRUE(cursor.Picture(0));
}

TEST(IconSource, FilesWithoutIcons) {
    char dir[] = "/tmp/gc_icon_source_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string text = std::string(dir) + "/notes.txt";
    std::ofstream(text) << "MZ but not an executable";
    // A large file that is not an executable: only its first bytes are read.
    const std::string big = std::string(dir) + "/big.bin";
    {
        std::ofstream(big) << "MZ";
        fs::resize_file(big, std::uint64_t{1} << 32);
    }
    const std::string fifo = std::string(dir) + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path :
         {text, big, fifo, std::string(dir), std::string(dir) + "/none"}) {
        const IconSource source = IconSource::Open(path);
        EXPECT_EQ(source.Kind(), IconSourceKind::None) << path;
        EXPECT_EQ(source.Count(), 0) << path;
    }
    fs::remove_all(dir);
}

// An icon file of entries naming images: each entry's offset is one of
// images' (by index), its size that image's.
std::vector<std::uint8_t> IconFileOf(const std::vector<std::vector<std::uint8_t>>& images,
                                     const std::vector<std::size_t>& entries) {
    std::vector<std::uint8_t> out(6 + 16 * entries.size());
    out[2] = 1;
    Put16(out.data() + 4, static_cast<std::uint16_t>(entries.size()));
    std::vector<std::uint32_t> offsets;
    for (const auto& image : images) {
        offsets.push_back(static_cast<std::uint32_t>(out.size()));
        out.insert(out.end(), image.begin(), image.end());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::uint8_t* e = out.data() + 6 + 16 * i;
        e[0] = e[1] = 32;
        Put32(e + 8, static_cast<std::uint32_t>(images[entries[i]].size()));
        Put32(e + 12, offsets[entries[i]]);
    }
    return out;
}

// Entries that name one image decode it once, whether it reads or not, so that
// a file repeating a costly image cannot spend the budget the others need;
// once the budget is spent the icons left give nothing.
TEST(IconSource, EachImageDecodesOnceWithinOneBudget) {
    Canvas red(32, 32);
    raster::FillRect(red, {0, 0, 32, 32}, kRed);
    const auto icon = BuildIconFileBytes(red, 24, 0);
    const std::vector<std::uint8_t> good(icon.begin() + 22, icon.end());
    // A 1024 by 1024 PNG header whose stream ends at once: costly to try,
    // and never decodes.
    std::vector<std::uint8_t> broken = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0,
                                        13,   'I', 'H', 'D', 'R',  0,    0,    4,    0, 0, 0,
                                        4,    0,   8,   6,   0,    0,    0,    0,    0, 0, 0};

    std::vector<std::size_t> shared(5000, 0);
    const auto sharedGood = IconFileOf({good}, shared);
    const IconSource repeated = IconSource::FromBytes(sharedGood);
    ASSERT_EQ(repeated.Count(), 5000);
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(repeated.Picture(i)) << i;
    EXPECT_EQ(repeated.Picture(4999)->canvas.GetPixel(5, 5), kRed);

    shared.push_back(1);
    const auto brokenThenGood = IconFileOf({broken, good}, shared);
    const IconSource costly = IconSource::FromBytes(brokenThenGood);
    for (int i = 0; i < 5000; ++i) ASSERT_FALSE(costly.Picture(i)) << i;
    EXPECT_TRUE(costly.Picture(5000));

    // 6000 distinct images: those past the budget give nothing, also when
    // asked for again, and the first ones still come from what was decoded.
    std::vector<std::vector<std::uint8_t>> many(6000, good);
    std::vector<std::size_t> each(6000);
    for (std::size_t i = 0; i < each.size(); ++i) each[i] = i;
    const auto distinct = IconFileOf(many, each);
    const IconSource budgeted = IconSource::FromBytes(distinct);
    int decoded = 0;
    for (int i = 0; i < 6000; ++i) decoded += budgeted.Picture(i) ? 1 : 0;
    EXPECT_GE(decoded, 1000);
    EXPECT_LT(decoded, 6000);
    EXPECT_FALSE(budgeted.Picture(5999));
    EXPECT_TRUE(budgeted.Picture(0));
}

TEST(IconSource, BytesInMemory) {
    // An NE header whose resource table offsets are reversed, and an MZ stub
    // pointing past its end.
    std::vector<std::uint8_t> ne(0x80);
    ne[0] = 'M', ne[1] = 'Z', ne[0x3C] = 0x40, ne[0x40] = 'N', ne[0x41] = 'E';
    ne[0x64] = 0x40, ne[0x66] = 0x20;
    EXPECT_EQ(IconSource::FromBytes(ne).Kind(), IconSourceKind::Ne);
    EXPECT_EQ(IconSource::FromBytes(ne).Count(), 0);
    ne[0x3C] = 0xF0;
    EXPECT_EQ(IconSource::FromBytes(ne).Kind(), IconSourceKind::None);
    EXPECT_EQ(IconSource::FromBytes({}).Kind(), IconSourceKind::None);
}

TEST(IconGroup, ParseAndOrder) {
    // Count 3 but room for two entries.
    std::vector<std::uint8_t> data = {0, 0, 1, 0, 3, 0};
    auto entry = [&](int w, int h, int bits, int id) {
        const std::uint8_t e[14] = {static_cast<std::uint8_t>(w),
                                    static_cast<std::uint8_t>(h),
                                    0,
                                    0,
                                    1,
                                    0,
                                    static_cast<std::uint8_t>(bits),
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    static_cast<std::uint8_t>(id),
                                    0};
        data.insert(data.end(), e, e + 14);
    };
    entry(0, 0, 32, 7);
    entry(32, 32, 8, 9);
    const auto entries = ParseIconGroup(data);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].id, 9);

    auto e = [](int w, int bits) { return IconGroupEntry{w, w, 0, 1, bits, 0, 0}; };
    struct Case {
        std::vector<IconGroupEntry> entries;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        {{e(0, 32), e(32, 8), e(16, 24), e(32, 32)}, {3, 1, 2, 0}},
        {{e(16, 8), e(48, 8)}, {1, 0}},  // as far from 32: the larger first
        {{e(24, 4), e(24, 8), e(24, 8)}, {1, 2, 0}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(IconGroupOrder(c.entries), c.order);
}

}  // namespace
}  // namespace gc
