// libFuzzer target for the animated cursor reader: any bytes are refused or
// give frames and steps that hold together, never a read outside the input;
// a file that reads saves again, one frame per step, and reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/export/animated_cursor.h"
#include "core/export/animated_cursor_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gc::AnimatedCursorFile file;
    if (!gc::ParseAnimatedCursor(std::span<const std::uint8_t>(data, size), file).empty()) return 0;
    if (file.frames.empty() || file.frames.size() > gc::kMaxAniFrames) __builtin_trap();
    if (file.steps.empty() || file.steps.size() > gc::kMaxAniFrames) __builtin_trap();
    std::size_t total = 0;
    for (const gc::AniStep& step : file.steps) {
        if (step.frame >= file.frames.size()) __builtin_trap();
        const auto& frame = file.frames[step.frame];
        if (!gc::IsIconOrCursorFile(frame) || frame.size() > size) __builtin_trap();
        total += frame.size();
    }
    // A small frame repeated by every step is cheap; a large one repeated is
    // only a slow save, not worth the fuzzer's time.
    if (total > (std::size_t{4} << 20)) return 0;
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::uint32_t> rates;
    for (const gc::AniStep& step : file.steps) {
        frames.push_back(file.frames[step.frame]);
        rates.push_back(step.rate);
    }
    const auto saved = gc::BuildAnimatedCursorBytes(frames, rates, {file.title, file.author});
    gc::AnimatedCursorFile again;
    if (!gc::ParseAnimatedCursor(saved, again).empty()) __builtin_trap();
    if (again.frames != frames || again.title != file.title || again.author != file.author) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (again.steps[i].frame != i || again.steps[i].rate != rates[i]) __builtin_trap();
    }
    return 0;
}
