// Reading animated cursors: files we write and hand-made ones with sequences,
// rates and odd layouts come back whole; damaged and hostile ones are refused
// with a reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/export/animated_cursor.h"
#include "core/export/animated_cursor_reader.h"

namespace gc {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Checks the animated cursor reader against byte strings built by small helpers. Le32, Tag, Text
// and Frame make the raw pieces, Chunk and List wrap them with sizes and pads, and Riff closes the
// whole, so a test can put any layout or a false size into a file. ParseAnimatedCursor fills an
// AnimatedCursorFile and returns an empty string on success or a reason on failure;
// ReadAnimatedCursor does the same from a path. SavedAgain feeds what was read back to the writer
// to prove that both sides agree.
Bytes Le32(std::initializer_list<std::uint32_t> values) {
    Bytes out;
    for (std::uint32_t v : values) {
        // The low byte goes first: 1000, which is 0x3E8, becomes E8 03 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The array type takes four-letter literals only, at compile time, and the terminating zero is
// left out. A shorter name needs its space, as in "seq ".
Bytes Tag(const char (&tag)[5]) { return Bytes(tag, tag + 4); }

// A chunk with its pad byte; sizeField replaces the true size when given.
Bytes Chunk(const char (&tag)[5], const Bytes& data, std::int64_t sizeField = -1) {
    Bytes out = Cat(
        {Tag(tag),
         Le32({static_cast<std::uint32_t>(sizeField < 0 ? data.size() : std::uint64_t(sizeField))}),
         data});
    // The pad follows the real data length even when a false size is written, so only the size
    // field is wrong in a damaged chunk.
    if (data.size() % 2) out.push_back(0);
    return out;
}

// The list's type is part of its data and so counts in its size: an empty list has size 4.
Bytes List(const char (&type)[5], const Bytes& chunks) {
    return Chunk("LIST", Cat({Tag(type), chunks}));
}

// The 4 is for the form name ACON, which the RIFF size includes; the first 8 bytes of the file are
// not counted.
Bytes Riff(const Bytes& chunks) {
    return Cat(
        {Tag("RIFF"), Le32({static_cast<std::uint32_t>(4 + chunks.size())}), Tag("ACON"), chunks});
}

// The first field repeats the header's length: nine fields of 4 bytes. The tests that add a
// sequence chunk pass flags 3 in place of 1.
Bytes Anih(std::uint32_t frames, std::uint32_t steps, std::uint32_t rate, std::uint32_t flags = 1) {
    return Chunk("anih", Le32({36, frames, steps, 0, 0, 0, 0, rate, flags}));
}

// A cursor file's first bytes followed by filler, size bytes in all.
Bytes Frame(std::size_t size, std::uint8_t fill) {
    // size must be at least 6, since the head is copied whole.
    Bytes b(size, fill);
    const std::uint8_t head[6] = {0, 0, 2, 0, 1, 0};
    std::copy(head, head + 6, b.begin());
    return b;
}

// The zero counts as data: "Spin" makes 5 bytes and needs a pad, "Me" makes 3.
Bytes Text(const std::string& text) {
    Bytes b(text.begin(), text.end());
    b.push_back(0);
    return b;
}

const Bytes kA = Frame(9, 0xA1);  // odd: padded in the file
const Bytes kB = Frame(12, 0xB2);

// The first frame comes again as the third and must stay a frame of its own. With no sequence in
// the file, step i shows frame i, each at the header's rate.
TEST(AniReader, WhatWeWriteReadsBack) {
    const std::vector<Bytes> frames = {kA, kB, kA};
    AnimatedCursorFile file;
    ASSERT_EQ(ParseAnimatedCursor(BuildAnimatedCursorBytes(frames, 6), file), "");
    EXPECT_EQ(file.frames, frames);
    ASSERT_EQ(file.steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(file.steps[i].frame, i);
        EXPECT_EQ(file.steps[i].rate, 6u);
    }
    EXPECT_EQ(file.title, std::string(kAniName));
    EXPECT_EQ(file.author, std::string(kAniAuthor));
}

TEST(AniReader, SequenceRatesTextsAndOddLayouts) {
    // The INFO list before the header, an unknown chunk, an odd-sized title,
    // a sequence that repeats a frame, and the last pad byte missing.
    Bytes body =
        Cat({List("INFO", Cat({Chunk("INAM", Text("Spin")), Chunk("IART", Text("Me"))})),
             Anih(2, 4, 99, 3), Chunk("seq ", Le32({1, 0, 0, 1})),
             Chunk("rate", Le32({5, 10, 15, 20, 777})),
             List("fram", Cat({Chunk("icon", kB), Chunk("icon", kA)})), Chunk("junk", {1, 2, 3})});
    // The unknown chunk at the end has 3 bytes and a pad, so this removes just the pad. Riff
    // measures the shortened body, so the outer size still matches the file.
    body.pop_back();
    AnimatedCursorFile file;
    ASSERT_EQ(ParseAnimatedCursor(Riff(body), file), "");
    // Frames keep the order of the file. The sequence touches only the steps, so step 0 shows
    // index 1, which is kA.
    EXPECT_EQ(file.frames, (std::vector<Bytes>{kB, kA}));
    const std::size_t frames[] = {1, 0, 0, 1};
    // The rate chunk wins over the header's 99. Its fifth value, 777, is beyond the four steps and
    // is ignored.
    const std::uint32_t rates[] = {5, 10, 15, 20};
    ASSERT_EQ(file.steps.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(file.steps[i].frame, frames[i]) << i;
        EXPECT_EQ(file.steps[i].rate, rates[i]) << i;
    }
    EXPECT_EQ(file.title, "Spin");
    EXPECT_EQ(file.author, "Me");

    // Without seq or rate: every frame once at the header's rate, no texts.
    ASSERT_EQ(
        ParseAnimatedCursor(
            Riff(Cat({Anih(2, 7, 4), List("fram", Cat({Chunk("icon", kA), Chunk("icon", kB)}))})),
            file),
        "");
    // The header claims 7 steps, but without a sequence there is one step for each of the 2
    // frames.
    ASSERT_EQ(file.steps.size(), 2u);
    EXPECT_EQ(file.steps[1].frame, 1u);
    EXPECT_EQ(file.steps[1].rate, 4u);
    // The same object held "Spin" and "Me" from the parse before, so a parse must clear the texts
    // that the new file lacks.
    EXPECT_FALSE(file.title);
    EXPECT_FALSE(file.author);
}

// Opening and saving again as the builder does: one frame per step.
Bytes SavedAgain(const AnimatedCursorFile& file) {
    std::vector<Bytes> frames;
    std::vector<std::uint32_t> rates;
    for (const AniStep& step : file.steps) {
        // A frame shown by several steps is copied for each of them. The index needs no check
        // here, as the parser refuses a step past the frames.
        frames.push_back(file.frames[step.frame]);
        rates.push_back(step.rate);
    }
    return BuildAnimatedCursorBytes(frames, rates, {file.title, file.author});
}

TEST(AniReader, OpenAndSaveRoundTrips) {
    // Files we write come back byte for byte.
    const std::vector<Bytes> frames = {kA, kB};
    // The first file has equal rates and no rate chunk, the second has both unequal rates and its
    // own texts, so both layouts of the writer are covered.
    const Bytes ours[] = {
        BuildAnimatedCursorBytes(frames, 6),
        BuildAnimatedCursorBytes(frames, std::vector<std::uint32_t>{1, 90}, {"Odd", "Author"}),
    };
    for (const Bytes& bytes : ours) {
        AnimatedCursorFile file;
        ASSERT_EQ(ParseAnimatedCursor(bytes, file), "");
        // The parser gives a rate for every step, even if the file had just one. The bytes still
        // match because the writer folds equal rates into the header.
        EXPECT_EQ(SavedAgain(file), bytes);
    }
    // A hand-made file with a sequence saves as the frames it plays.
    const Bytes handMade =
        Riff(Cat({Anih(2, 3, 9, 3), Chunk("seq ", Le32({1, 1, 0})), Chunk("rate", Le32({4, 8, 12})),
                  List("INFO", Chunk("IART", Text("Someone else"))),
                  List("fram", Cat({Chunk("icon", kA), Chunk("icon", kB)}))}));
    AnimatedCursorFile first;
    ASSERT_EQ(ParseAnimatedCursor(handMade, first), "");
    AnimatedCursorFile second;
    ASSERT_EQ(ParseAnimatedCursor(SavedAgain(first), second), "");
    // The sequence 1, 1, 0 is written out as three frames. Its rates 4, 8 and 12 stay with their
    // steps, which is the 4 * (i + 1) below.
    EXPECT_EQ(second.frames, (std::vector<Bytes>{kB, kB, kA}));
    ASSERT_EQ(second.steps.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(second.steps[i].rate, 4u * (i + 1));
    // A missing title stays missing through both passes; the writer's default title is not put in
    // its place.
    EXPECT_FALSE(second.title);
    EXPECT_EQ(second.author, "Someone else");
}

TEST(AniReader, HostileFilesAreRefused) {
    const Bytes fram = List("fram", Cat({Chunk("icon", kA), Chunk("icon", kB)}));
    // The sound file from which the damaged ones differ. It is parsed at the end of the test, so a
    // refusal comes from the damage and not from the common parts.
    const Bytes good = Riff(Cat({Anih(2, 2, 6), fram}));
    Bytes riffPastEnd = good;
    // The size is 4 + 44 + 50 = 98, so adding 2 needs no carry into the next byte. The file then
    // claims 108 bytes but has 106.
    riffPastEnd[4] += 2;
    // Several files break two rules, and the reason fixes which is tested first. 10^9 steps with a
    // sequence of two entries must be refused for the count, not for the short sequence. Steps and
    // frames are counted from 1 in the reasons: sequence value 2 with two frames is "frame 3 of
    // 2".
    const struct {
        const char* name;
        Bytes bytes;
        std::string reason;
    } cases[] = {
        {"empty", {}, "Not an animated cursor file"},
        {"a cursor", kA, "Not an animated cursor file"},
        {"riff past the end", riffPastEnd, "its size reaches past the end of the file"},
        {"chunk past the end", Riff(Cat({Anih(2, 2, 6), Chunk("junk", {1, 2}, 1000), fram})),
         "a chunk reaches past the end of the file"},
        {"frame past its list",
         Riff(Cat({Anih(1, 1, 6), List("fram", Chunk("icon", kA, 0x7FFFFFFF))})),
         "a frame reaches past the end of its list"},
        {"no header", Riff(fram), "it has no animation header"},
        {"short header", Riff(Cat({Chunk("anih", Le32({36, 2, 2})), fram})),
         "its animation header is short"},
        {"10^9 frames", Riff(Cat({Anih(1000000000, 1000000000, 6), fram})),
         "it declares 1000000000 frames; at most 1023 are read"},
        {"no frames", Riff(Cat({Anih(0, 0, 6), fram})), "it declares no frames"},
        {"10^9 steps", Riff(Cat({Anih(2, 1000000000, 6, 3), Chunk("seq ", Le32({0, 1})), fram})),
         "it declares 1000000000 steps; at most 1023 are read"},
        {"seq past the frames", Riff(Cat({Anih(2, 3, 6, 3), Chunk("seq ", Le32({0, 1, 2})), fram})),
         "step 3 shows frame 3 of 2"},
        {"seq shorter than the steps",
         Riff(Cat({Anih(2, 3, 6, 3), Chunk("seq ", Le32({0, 1})), fram})),
         "its sequence is shorter than its 3 steps"},
        {"rate shorter than the frames", Riff(Cat({Anih(2, 2, 6), Chunk("rate", Le32({1})), fram})),
         "its rates are fewer than its 2 steps"},
        {"fewer frames than declared", Riff(Cat({Anih(3, 3, 6), fram})),
         "it declares 3 frames but holds 2"},
        {"no frame list", Riff(Anih(2, 2, 6)), "it has no frames"},
        {"a frame that is no cursor",
         Riff(Cat({Anih(2, 2, 6),
                   List("fram", Cat({Chunk("icon", kA), Chunk("icon", Text("BM!!!"))}))})),
         "frame 2 is not a cursor or icon"},
    };
    for (const auto& c : cases) {
        AnimatedCursorFile file;
        const std::string reason = ParseAnimatedCursor(c.bytes, file);
        // The expected words need only occur in the reason, so text around them may differ. An
        // accepted file gives an empty reason and fails here.
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.name << ": " << reason;
    }
    AnimatedCursorFile file;
    EXPECT_EQ(ParseAnimatedCursor(good, file), "");
}

TEST(AniReader, FilesAreReadOnlyWhenRegularAndBounded) {
    char name[] = "/tmp/gc_ani_read_XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const fs::path dir = name;
    // The stream is a temporary and closes at the end of its statement, so the bytes are on disk
    // before the path is returned.
    auto put = [&dir](const std::string& file, const Bytes& bytes) {
        std::ofstream(dir / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return (dir / file).string();
    };
    const std::string good = put("good.ani", BuildAnimatedCursorBytes(std::vector<Bytes>{kA}, 3));
    const std::string big = put("big.ani", {});
    fs::resize_file(big, kMaxAniFileBytes + 1);  // sparse: refused before reading
    const std::string fifo = (dir / "fifo.ani").string();
    // Nobody ever writes to this pipe, so a reader that opened it in the ordinary waiting way
    // would never come back.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Missing, special and oversized files get their own reasons. The last one is readable but
    // fails in the parser, whose reason is then passed on behind a fixed beginning.
    const struct {
        std::string path, reason;
    } cases[] = {
        {(dir / "gone.ani").string(), "No such file or directory"},
        {dir.string(), "Is a directory"},
        {fifo, "Is a named pipe (FIFO), not a regular file"},
        {big, "Larger than 256 MiB"},
        {put("bad.ani", Riff(Anih(1, 1, 1))), "Not a usable animated cursor: it has no frames"},
    };
    for (const auto& c : cases) {
        AnimatedCursorFile file;
        const AniResult result = ReadAnimatedCursor(c.path, file);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.path, c.path);
        EXPECT_EQ(result.reason, c.reason);
    }
    AnimatedCursorFile file;
    // One good file shows that the checks above don't refuse everything, and that the frames
    // arrive through the path as well.
    EXPECT_TRUE(ReadAnimatedCursor(good, file).ok);
    EXPECT_EQ(file.frames, std::vector<Bytes>{kA});
    fs::remove_all(dir);
}

// A rate times 1000 / 60, rounded: 1 gives 16.67 -> 17 and 2 gives 33.3 -> 33. The largest rate
// gives 71582788250, which no longer fits 32 bits, hence the 64-bit result.
TEST(AniReader, IntervalsFromRates) {
    // 100 ms is written as 6 sixtieths and reads back as 100.
    const std::pair<std::uint32_t, std::uint64_t> cases[] = {
        {0, 0}, {1, 17}, {2, 33}, {6, 100}, {7, 117}, {60, 1000}, {0xFFFFFFFF, 71582788250}};
    for (const auto& [rate, ms] : cases) EXPECT_EQ(IntervalForRate(rate), ms) << rate;
    // Every interval read back gives its rate again when written.
    for (std::uint32_t rate = 1; rate < 2000; ++rate) {
        EXPECT_EQ(DisplayRateForInterval(static_cast<double>(IntervalForRate(rate))), rate);
    }
}

}  // namespace
}  // namespace gc
