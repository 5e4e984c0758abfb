// libFuzzer target for the animated cursor's frame check and layout: the
// input is cut into frames; the check must never read past a frame, and the
// frames that pass must come back whole when the file is walked chunk by
// chunk as a reader does.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/export/animated_cursor.h"
#include "core/io/little_endian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte says how many pieces the rest is cut into.
    const std::size_t pieces = 1 + data[0] % 8;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t from = rest.size() * i / pieces;
        const std::size_t to = rest.size() * (i + 1) / pieces;
        // A copy of exactly the piece, so reading past it is caught.
        std::vector<std::uint8_t> piece(rest.begin() + static_cast<std::ptrdiff_t>(from),
                                        rest.begin() + static_cast<std::ptrdiff_t>(to));
        if (gc::IsIconOrCursorFile(piece)) frames.push_back(std::move(piece));
    }
    const auto file = gc::BuildAnimatedCursorBytes(frames, data[0]);
    if (frames.empty()) {
        if (!file.empty()) __builtin_trap();
        return 0;
    }
    if (file.size() < 172 || gc::Get32(file.data() + 4) != file.size() - 8) __builtin_trap();
    if (gc::Get32(file.data() + 164) != file.size() - 168) __builtin_trap();
    std::size_t at = 172;
    for (const auto& frame : frames) {
        if (at + 8 > file.size() || gc::Get32(file.data() + at + 4) != frame.size()) {
            __builtin_trap();
        }
        at += 8;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            if (file[at + i] != frame[i]) __builtin_trap();
        }
        at += frame.size() + frame.size() % 2;
    }
    if (at != file.size()) __builtin_trap();
    return 0;
}
