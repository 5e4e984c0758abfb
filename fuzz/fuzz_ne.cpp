// libFuzzer target for the 16-bit NE resource parser.
#include "exe_icons_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzExeIcons(data, size, gc::ReadNeIcons);
}
