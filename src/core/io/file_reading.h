// Reading an open file whole, within a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gc {

// Reads fd from where it stands to its end, or until cap bytes are read, into
// bytes (which then holds exactly what was read). The buffer starts at
// expected bytes (the size fstat gave, plus one to see a file that grew) and
// doubles up to cap while the file has more. Returns 0, or the errno of a
// failed read (bytes then holds what came before it).
int ReadUpTo(int fd, std::size_t expected, std::size_t cap, std::vector<std::uint8_t>& bytes);

}  // namespace gc
