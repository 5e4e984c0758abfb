// PNG pictures through the library loaded on first use: both encodings read
// back, damaged streams refused, and without the library every PNG read or
// made is refused with the reason while bitmaps still work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "core/canvas/canvas.h"
#include "core/iconfile/icon_reader.h"
#include "core/iconfile/icon_sizes.h"
#include "core/iconfile/png_codec.h"
#include "core/io/file_writer.h"

namespace gc {
namespace {

RgbaPicture Sample() {
    // Three by two pixels, alpha from opaque to clear.
    return {3, 2, {255, 0,  0,  255, 0,  255, 0,  200, 0,  0,  255, 128,  //
                   10,  20, 30, 64,  40, 50,  60, 1,   70, 80, 90,  0}};
}

TEST(PngCodec, BothEncodingsReadBackAndDamageIsRefused) {
    for (const bool rowsRepeat : {true, false}) {
        SCOPED_TRACE(rowsRepeat);
        auto png = EncodePng(Sample(), rowsRepeat);
        ASSERT_TRUE(png.has_value());
        // What follows the stream (the next image of an icon file) is ignored.
        png->insert(png->end(), {1, 2, 3, 4});
        const auto back = DecodePng(*png, 1024);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->width, 3);
        EXPECT_EQ(back->height, 2);
        EXPECT_EQ(back->rgba, Sample().rgba);
        EXPECT_FALSE(DecodePng(*png, 2)) << "wider than allowed";
        png->resize(png->size() / 2);
        EXPECT_FALSE(DecodePng(*png, 1024)) << "cut short";
    }
    const std::vector<std::uint8_t> notPng(64, 0x89);
    EXPECT_FALSE(DecodePng(notPng, 1024));
    EXPECT_EQ(PngCodecProblem(), "");
}

TEST(PngCodec, WithoutTheLibraryPngIsRefusedWithTheReason) {
    Canvas canvas(32, 32);
    canvas.Fill(raster::Rgb(0, 128, 255));
    const std::vector<int> withPng{32, 256};
    const auto mixed = BuildSizesFileBytes(canvas, withPng, 24, 0, std::nullopt);
    const auto bare = EncodePng(Sample(), false);
    ASSERT_FALSE(mixed.empty());
    ASSERT_TRUE(bare.has_value());

    testing::UsePngLibrary("libgc-no-such-png.so.0");
    EXPECT_NE(PngCodecProblem().find("libgc-no-such-png.so.0"), std::string::npos)
        << PngCodecProblem();
    EXPECT_EQ(PngReadProblem(), "PNG pictures cannot be read: " + PngCodecProblem());

    // A PNG file named .ico, and a file whose only image is PNG.
    const std::vector<int> onlyPng{256};
    testing::UsePngLibrary("");
    const auto pngOnly = BuildSizesFileBytes(canvas, onlyPng, 24, 0, std::nullopt);
    ASSERT_FALSE(pngOnly.empty());
    testing::UsePngLibrary("libgc-no-such-png.so.0");
    for (const auto& bytes : {*bare, pngOnly}) {
        const IconReadResult read = DecodeIconFile(bytes);
        EXPECT_EQ(read.kind, IconReadKind::Refused);
        EXPECT_EQ(read.reason, PngReadProblem());
    }
    // The 32 by 32 bitmap beside a PNG image still opens.
    const IconReadResult read = DecodeIconFile(mixed);
    EXPECT_EQ(read.kind, IconReadKind::Picture);
    EXPECT_EQ(read.canvas.GetPixel(5, 5), raster::Rgb(0, 128, 255));

    // Nothing is written for sizes that need PNG; bitmaps alone still are.
    const auto folder =
        std::filesystem::temp_directory_path() / ("gc_png_codec_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "sizes.ico").string();
    const WriteResult failed = SaveSizesFile(canvas, path, withPng, 24, 0, std::nullopt);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.reason, PngMakeProblem());
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::vector<int> bitmaps{16, 32};
    EXPECT_TRUE(SaveSizesFile(canvas, path, bitmaps, 24, 0, std::nullopt).ok);
    std::filesystem::remove_all(folder);

    testing::UsePngLibrary("");
    EXPECT_EQ(PngCodecProblem(), "");
    EXPECT_EQ(DecodeIconFile(pngOnly).kind, IconReadKind::Picture);
}

}  // namespace
}  // namespace gc
