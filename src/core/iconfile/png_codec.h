// PNG pictures through libspng, which is loaded when a PNG picture is first
// decoded or made: a program that meets none (the editor at start-up) never
// loads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gc {

// Why PNG pictures can be neither decoded nor made (the library could not be
// loaded), or empty when they can. The library is loaded by the first call.
std::string PngCodecProblem();

// "PNG pictures cannot be read: " or "... made: " and the problem.
std::string PngReadProblem();
std::string PngMakeProblem();

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows of 8-bit red, green, blue, alpha (straight)
};

// The PNG stream at the start of bytes (what follows it is ignored), each
// side at most maxSide, with its checksums checked. Nothing when it is not
// one, is damaged, is too large, or the library cannot be loaded.
std::optional<RgbaPicture> DecodePng(std::span<const std::uint8_t> bytes, int maxSide);

// The picture as a PNG file. rowsRepeat chooses the "up" filter alone, which
// makes pictures enlarged by whole pixels small at a quarter of the time of
// trying every filter. Nothing when the library fails or cannot be loaded.
std::optional<std::vector<std::uint8_t>> EncodePng(const RgbaPicture& picture, bool rowsRepeat);

namespace testing {

// Loads the library from soname (the usual one when empty) from the next
// use on, the one loaded staying loaded; tests give a name no library has.
void UsePngLibrary(const std::string& soname);

}  // namespace testing

}  // namespace gc
