// Animated cursors: the file layout, the display rate, the frame check and
// the bounded reading of the frame files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/export/animated_cursor.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Builds animated cursor files from frames, display rates and texts, and checks them byte by byte
// at fixed offsets. U32 and Tag read the little-endian sizes and four-letter names back, and Frame
// makes the smallest input that passes the frame check. The first tests stay in memory with
// BuildAnimatedCursorBytes; those on the AniFiles fixture go through CreateAnimatedCursor and real
// files, and expect the same bytes as the builder gives. Failures are told apart by the result's
// path, reason and whether a frame or the output was at fault.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    // The top byte is widened before its shift: as an int, a byte of 0x80 or more moved up 24 bits
    // would not fit. The four bytes from at onwards must exist, so tests check the total size
    // first.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::string Tag(const Bytes& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

// A cursor file's first bytes followed by filler, size bytes in all.
Bytes Frame(std::size_t size, std::uint8_t fill = 0x5A) {
    // The six bytes are three little-endian words: reserved 0, type 2 for a cursor, and one image.
    // A size below 6 gets only as much of them as fits.
    Bytes b(size, fill);
    const std::uint8_t head[6] = {0, 0, 2, 0, 1, 0};
    std::copy(head, head + std::min<std::size_t>(6, size), b.begin());
    return b;
}

// 506 bytes are 180 of headers and texts plus the 326 of the frame. The RIFF size leaves out its
// own tag and size field: 506 - 8 = 498.
TEST(AnimatedCursor, OneFrameLayout) {
    const Bytes frame = Frame(326);
    const Bytes b = BuildAnimatedCursorBytes(std::vector<Bytes>{frame}, 6);
    ASSERT_EQ(b.size(), 506u);
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(U32(b, 4), 498u);
    EXPECT_EQ(Tag(b, 8), "ACON");
    // The animation header comes first.
    EXPECT_EQ(Tag(b, 12), "anih");
    EXPECT_EQ(U32(b, 16), 36u);
    // The header repeats its own size, 36, then the frame and step counts, both 1. The rate passed
    // in, 6, is the eighth field.
    const std::uint32_t anih[9] = {36, 1, 1, 0, 0, 0, 0, 6, 1};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(U32(b, 20 + 4 * i), anih[i]) << i;
    EXPECT_EQ(Tag(b, 56), "LIST");
    // The INFO list is 4 for its type, 8 + 62 for the title chunk and 8 + 14 for the author chunk,
    // 96 in all, so the next list starts at 64 + 96 = 160.
    EXPECT_EQ(U32(b, 60), 96u);
    EXPECT_EQ(Tag(b, 64), "INFO");
    EXPECT_EQ(Tag(b, 68), "INAM");
    // A text chunk's size counts the terminating zero: 61 characters and one more. As 62 is even,
    // no pad follows and the author chunk starts at 138.
    EXPECT_EQ(U32(b, 72), 62u);
    EXPECT_EQ(std::string(b.begin() + 76, b.begin() + 137), std::string(kAniName));
    EXPECT_EQ(b[137], 0);
    EXPECT_EQ(Tag(b, 138), "IART");
    EXPECT_EQ(U32(b, 142), 14u);
    // The explicit length 14 keeps the zero inside the compared string; without it the string
    // would end before the zero.
    EXPECT_EQ(std::string(b.begin() + 146, b.begin() + 160), std::string("Brackwen Team\0", 14));
    EXPECT_EQ(Tag(b, 160), "LIST");
    // 4 for the type, 8 for the icon chunk's header and 326 for its data.
    EXPECT_EQ(U32(b, 164), 338u);
    EXPECT_EQ(Tag(b, 168), "fram");
    EXPECT_EQ(Tag(b, 172), "icon");
    EXPECT_EQ(U32(b, 176), 326u);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), b.begin() + 180));
}

// Chunks start on even offsets. The sizes 7, 6 and 9 put an even frame between two odd ones, so
// both a missing pad and a needless one would shift a later tag. In all: 172 + 16 + 14 + 18 = 220
// bytes.
TEST(AnimatedCursor, AnOddFrameIsPaddedAndTheNextStaysWhole) {
    const std::vector<Bytes> frames = {Frame(7, 1), Frame(6, 2), Frame(9, 3)};
    const Bytes b = BuildAnimatedCursorBytes(frames, 1);
    ASSERT_EQ(b.size(), 172u + (8 + 7 + 1) + (8 + 6) + (8 + 9 + 1));
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    // The list's size field ends at 168, and the list runs to the end of the file: 220 - 168 = 52,
    // pads included.
    EXPECT_EQ(U32(b, 164), b.size() - 168);
    EXPECT_EQ(U32(b, 20 + 4), 3u);  // frames
    EXPECT_EQ(U32(b, 20 + 8), 3u);  // steps
    // Walk the chunks as a reader does: size field, data, pad to even.
    std::size_t at = 172;
    for (const Bytes& frame : frames) {
        ASSERT_EQ(Tag(b, at), "icon");
        // The chunk's own size leaves the pad out: 7 is stored as 7, though the chunk takes 8
        // bytes of data space.
        ASSERT_EQ(U32(b, at + 4), frame.size());
        EXPECT_TRUE(std::equal(frame.begin(), frame.end(), b.begin() + at + 8));
        at += 8 + frame.size();
        if (frame.size() % 2) {
            EXPECT_EQ(b[at++], 0);
        }
    }
    EXPECT_EQ(at, b.size());
}

TEST(AnimatedCursor, EqualRatesGiveTheOneRateFileAndUnequalOnesARateChunk) {
    const std::vector<Bytes> frames = {Frame(7, 1), Frame(6, 2), Frame(9, 3)};
    const Bytes oneRate = BuildAnimatedCursorBytes(frames, 6);
    // A rate for every frame adds nothing when they are all equal, so the rate chunk is dropped
    // and the bytes are the same as with a single rate.
    EXPECT_EQ(BuildAnimatedCursorBytes(frames, std::vector<std::uint32_t>{6, 6, 6}), oneRate);

    const Bytes b = BuildAnimatedCursorBytes(frames, std::vector<std::uint32_t>{3, 30, 300});
    // The rate chunk is 8 bytes of header and three rates of 4 bytes. It sits between the
    // animation header and the lists, pushing those from 56 to 76.
    ASSERT_EQ(b.size(), oneRate.size() + 8 + 12);
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(U32(b, 20 + 28), 3u);  // the header's rate is the first frame's
    EXPECT_EQ(Tag(b, 56), "rate");
    EXPECT_EQ(U32(b, 60), 12u);
    EXPECT_EQ(U32(b, 64), 3u);
    EXPECT_EQ(U32(b, 68), 30u);
    EXPECT_EQ(U32(b, 72), 300u);
    // Everything after the rate chunk is the one-rate file's, but for its
    // RIFF size and header rate.
    EXPECT_TRUE(std::equal(b.begin() + 76, b.end(), oneRate.begin() + 56));

    // A rate count that matches neither one nor every frame.
    EXPECT_TRUE(BuildAnimatedCursorBytes(frames, std::vector<std::uint32_t>{1, 2}).empty());
}

// "Spin" and its zero make 5 bytes, padded to 6. The list is then 4 + 8 + 6 = 18 bytes long and
// ends at 64 + 18 = 82, where the frame list begins; the absent author leaves no empty chunk.
TEST(AnimatedCursor, TheTextsOfAnOpenedFileAreWrittenBack) {
    const std::vector<Bytes> frames = {Frame(6, 1)};
    const std::uint32_t rate = 2;
    // An odd-sized text chunk is padded; the list's size counts the pad.
    const Bytes b = BuildAnimatedCursorBytes(frames, {&rate, 1}, {"Spin", std::nullopt});
    EXPECT_EQ(Tag(b, 56), "LIST");
    EXPECT_EQ(U32(b, 60), 4u + 8 + 6);
    EXPECT_EQ(Tag(b, 68), "INAM");
    EXPECT_EQ(U32(b, 72), 5u);
    EXPECT_EQ(std::string(b.begin() + 76, b.begin() + 82), std::string("Spin\0\0", 6));
    EXPECT_EQ(Tag(b, 82), "LIST");
    EXPECT_EQ(Tag(b, 90), "fram");
    // Without texts there is no INFO list.
    const Bytes bare = BuildAnimatedCursorBytes(frames, {&rate, 1}, {std::nullopt, std::nullopt});
    EXPECT_EQ(Tag(bare, 56), "LIST");
    EXPECT_EQ(Tag(bare, 64), "fram");
    EXPECT_EQ(U32(bare, 4), bare.size() - 8);
}

// 1023 frames is the highest count built; one more, or none, gives an empty result. Each 6-byte
// frame adds 8 + 6 = 14 bytes.
TEST(AnimatedCursor, RefusedFrameLists) {
    EXPECT_TRUE(BuildAnimatedCursorBytes({}, 1).empty());
    EXPECT_TRUE(BuildAnimatedCursorBytes(std::vector<Bytes>(1024, Frame(6)), 1).empty());
    EXPECT_EQ(BuildAnimatedCursorBytes(std::vector<Bytes>(1023, Frame(6)), 1).size(),
              172u + 1023 * 14);
}

// Milliseconds times 60 / 1000, rounded with halves going to even: 100 gives 6 and 25 gives 1.5 ->
// 2. A positive interval that rounds to 0, such as 1 ms at 0.06, becomes 1. 71582788250 gives
// exactly the largest 32-bit value.
TEST(AnimatedCursor, DisplayRateInSixtiethsOfASecond) {
    const struct {
        std::string text;
        std::optional<std::uint32_t> rate;
    } cases[] = {
        {"10", 1},
        {"15", 1},
        {"9", 1},
        {"1", 1},
        {"100", 6},
        {"1000", 60},
        {"25", 2},   // 1.5 to even
        {"75", 4},   // 4.5 to even
        {"1e3", 1},  // reads 1
        {" 50 ms", 3},
        {"71582788250", 4294967295u},
        {"71582788275", std::nullopt},  // the rate no longer fits 32 bits
        {"0", std::nullopt},
        {"0.5", std::nullopt},
        {"-100", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {std::string(400, '9'), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayRateForText(c.text), c.rate) << c.text;
    // These calls skip the text step and hand the rate function the non-finite values directly.
    EXPECT_EQ(DisplayRateForInterval(std::numeric_limits<double>::infinity()), std::nullopt);
    EXPECT_EQ(DisplayRateForInterval(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
}

// The check looks at the first six bytes only: reserved 0, type 1 or 2, and an image count above
// 0. The count is a whole word, so 0, 1 means 256 and passes; the image data behind it isn't
// examined, as the second case shows.
TEST(AnimatedCursor, FrameCheck) {
    const struct {
        Bytes bytes;
        bool ok;
    } cases[] = {
        {{0, 0, 2, 0, 1, 0}, true},
        {{0, 0, 1, 0, 3, 0, 9}, true},
        {{0, 0, 1, 0, 0, 1}, true},
        {{0, 0, 2, 0, 0, 0}, false},  // no image
        {{0, 0, 3, 0, 1, 0}, false},  // neither icon nor cursor
        {{1, 0, 2, 0, 1, 0}, false},  // reserved not 0
        {{0, 0, 2, 0, 1}, false},     // short
        {{}, false},
        {{'B', 'M', 0, 0, 0, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsIconOrCursorFile(c.bytes), c.ok);
}

// Gives each test a fresh directory of its own and removes it with everything in it afterwards, so
// tests can reuse names such as a.cur and out.ani.
class AniFiles : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X letters, so this has to be a writable array
        // and not a pointer to a literal.
        char name[] = "/tmp/gc_ani_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream closes when the function returns, so the bytes are in the file before the caller
    // resizes or reads it. An existing file of that name is replaced.
    std::string Put(const std::string& name, const Bytes& bytes) {
        const fs::path path = dir / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // A file that can't be opened reads as empty here, which then fails the comparison with the
    // expected bytes.
    static Bytes Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path dir;
};

TEST_F(AniFiles, WritesTheFramesInListOrder) {
    const std::string a = Put("a.cur", Frame(326, 1));
    const std::string b = Put("b.cur", Frame(11, 2));
    const std::string out = (dir / "out.ani").string();
    // The same path twice is two frames; repeats are neither merged nor reordered.
    const std::vector<std::string> paths = {a, b, a};
    ASSERT_TRUE(CreateAnimatedCursor(paths, 6, out).ok);
    EXPECT_EQ(Read(out), BuildAnimatedCursorBytes(
                             std::vector<Bytes>{Frame(326, 1), Frame(11, 2), Frame(326, 1)}, 6));
}

TEST_F(AniFiles, FramesFromMemoryAndFromFilesTogether) {
    const std::string a = Put("a.cur", Frame(11, 1));
    // A source with bytes is used as it stands and its name is only a label; one without bytes is
    // read from the file its name gives.
    const std::vector<AniFrameSource> sources = {{"held.ani, frame 1", Frame(8, 2)}, {a, {}}};
    const std::vector<std::uint32_t> rates = {2, 9};
    const AniTexts texts = {"Spin", std::nullopt};
    const std::string out = (dir / "mixed.ani").string();
    ASSERT_TRUE(CreateAnimatedCursor(sources, rates, texts, out).ok);
    EXPECT_EQ(Read(out), BuildAnimatedCursorBytes(std::vector<Bytes>{Frame(8, 2), Frame(11, 1)},
                                                  rates, texts));
    // A file frame is still checked, and named.
    const std::vector<AniFrameSource> gone = {{"held.ani, frame 1", Frame(8, 2)},
                                              {(dir / "gone.cur").string(), {}}};
    const AniResult result = CreateAnimatedCursor(gone, rates, texts, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, (dir / "gone.cur").string());
}

// The frames must all be in memory before the output is written, or the first write would destroy
// a frame still to be read.
TEST_F(AniFiles, TheOutputMayBeOneOfTheFrames) {
    const std::string a = Put("a.cur", Frame(20));
    const std::vector<std::string> paths = {a, a};
    ASSERT_TRUE(CreateAnimatedCursor(paths, 1, a).ok);
    EXPECT_EQ(Read(a), BuildAnimatedCursorBytes(std::vector<Bytes>{Frame(20), Frame(20)}, 1));
}

TEST_F(AniFiles, BadFramesAreRefusedByNameAndTheOldOutputStays) {
    const std::string good = Put("good.cur", Frame(40));
    const std::string out = Put("out.ani", {1, 2, 3});
    // Opening a pipe for reading waits until someone writes to it, so the kind of file has to be
    // found out without such a wait, or this test would hang.
    const std::string fifo = (dir / "fifo.cur").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = Put("big.cur", Frame(6));
    // Growing the file keeps its valid first six bytes, so the size alone can be the reason for
    // the refusal. The added part is sparse.
    fs::resize_file(big, kMaxAniFrameBytes + 1);
    const std::string atLimit = Put("limit.cur", Frame(6));
    fs::resize_file(atLimit, kMaxAniFrameBytes);
    const struct {
        std::string bad, reason;
    } cases[] = {
        {(dir / "gone.cur").string(), "No such file or directory"},
        {fifo, "Not a regular file"},
        {dir.string(), "Not a regular file"},
        {Put("text.cur", {'h', 'e', 'l', 'l', 'o', '!', '\n'}), "Not a cursor or icon file"},
        {Put("empty.cur", {}), "Not a cursor or icon file"},
        {big, "Larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        // The bad file stands between two good ones, so the result must pick out the right frame,
        // and the good frame before it must not have touched the output.
        const std::vector<std::string> paths = {good, c.bad, good};
        const AniResult result = CreateAnimatedCursor(paths, 1, out);
        EXPECT_FALSE(result.ok) << c.bad;
        EXPECT_TRUE(result.frame);
        EXPECT_EQ(result.path, c.bad);
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(Read(out), (Bytes{1, 2, 3}));
    }
    const std::vector<std::string> limit = {atLimit};
    EXPECT_TRUE(CreateAnimatedCursor(limit, 1, out).ok);
    // The frame's size is even, so there is no pad: 180 bytes come before the data, as in the
    // one-frame layout.
    EXPECT_EQ(fs::file_size(out), 180u + kMaxAniFrameBytes);
}

// The last path has a name of its own, so the result shows that the 1024th frame is reported and
// not one of the 1023 that fit.
TEST_F(AniFiles, TooManyFramesNameTheFirstOneTooMany) {
    const std::string a = Put("a.cur", Frame(6));
    std::vector<std::string> paths(1023, a);
    paths.push_back(Put("last.cur", Frame(6)));
    const std::string out = (dir / "out.ani").string();
    const AniResult result = CreateAnimatedCursor(paths, 1, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.path, paths.back());
    EXPECT_EQ(result.reason, "An animated cursor holds at most 1023 frames");
    EXPECT_FALSE(fs::exists(out));
    paths.pop_back();
    EXPECT_TRUE(CreateAnimatedCursor(paths, 1, out).ok);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro. Clang answers through __has_feature instead, which is tested in a nested
// #if because compilers without it couldn't parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// 300 frames of 16 MiB (sparse files) pass 4 GiB together: refused from
// their sizes, before any is read. The child's address space is held to 1 GiB,
// so reading them first would fail there instead.
TEST_F(AniFiles, FramesTooLargeTogetherAreRefusedBeforeAnyIsRead) {
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        paths.push_back(Put("f" + std::to_string(i) + ".cur", Frame(6)));
        fs::resize_file(paths.back(), kMaxAniFrameBytes);
    }
    const std::string out = (dir / "out.ani").string();
    // The memory limit would stay with the process and hit later tests, so only a child gets it.
    // Failures recorded by the test library in the child would not reach the parent; the exit code
    // carries the verdict.
    const pid_t child = fork();
    if (child == 0) {
        // (Not under AddressSanitizer, whose shadow memory needs far more.)
        if (!kAddressSanitizer) {
            const struct rlimit limit = {1u << 30, 1u << 30};
            setrlimit(RLIMIT_AS, &limit);
        }
        const AniResult result = CreateAnimatedCursor(paths, 1, out);
        // The frame at which the total passes 4 GiB: 255 frames of 16 MiB fit.
        const bool named =
            !result.ok && result.frame && result.path == paths[255] &&
            result.reason == "The frames together are too large for one animated cursor";
        // _exit ends the child at once. Returning from the test instead would run the fixture's
        // clean-up and delete the directory the parent still uses.
        _exit(named ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code, so this comes before the code is read.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died (signal " << WTERMSIG(status) << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(AniFiles, AnOutputThatCannotBeWrittenSaysWhy) {
    const std::vector<std::string> paths = {Put("a.cur", Frame(6))};
    const std::string out = (dir / "missing" / "out.ani").string();
    const AniResult result = CreateAnimatedCursor(paths, 1, out);
    EXPECT_FALSE(result.ok);
    // frame is false because the output is at fault, and path then names the output.
    EXPECT_FALSE(result.frame);
    EXPECT_EQ(result.path, out);
    EXPECT_EQ(result.reason, "No such file or directory");
}

}  // namespace
}  // namespace gc
