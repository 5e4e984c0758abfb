/*
 * Loops over short reads into one buffer, grown only when full and trimmed at the end.
 */
#include "core/io/file_reading.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace gc {

int ReadUpTo(int fd, std::size_t expected, std::size_t cap, std::vector<std::uint8_t>& bytes) {
    bytes.resize(std::min(expected, cap));
    std::size_t done = 0;
    int error = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() >= cap) break;
            // Without the floor of 1, an expected size of 0 would ask for zero bytes and look like
            // end of file; 3 with cap 10 grows to 6, then 10.
            bytes.resize(std::min(cap, std::max<std::size_t>(1, 2 * bytes.size())));
        }
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return error;
}

}  // namespace gc
