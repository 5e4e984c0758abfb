// Reading an open file whole within a limit: whatever the first guess of its
// size, exactly its bytes come back, or the first cap of them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "core/io/file_reading.h"

namespace gc {
namespace {

TEST(FileReading, ReadsToTheEndOrTheCapWhateverTheFirstGuess) {
    std::vector<std::uint8_t> content(5000);
    std::iota(content.begin(), content.end(), std::uint8_t{0});
    char path[] = "/tmp/gc_file_reading_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    unlink(path);
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    struct Case {
        std::size_t expected, cap, got;
    };
    for (const Case c :
         {Case{5000, 5000, 5000}, Case{5001, 6000, 5000}, Case{0, 6000, 5000}, Case{10, 6000, 5000},
          Case{10, 4097, 4097}, Case{9000, 100, 100}, Case{0, 0, 0}}) {
        ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(ReadUpTo(fd, c.expected, c.cap, bytes), 0);
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(content.begin(), content.begin() + c.got))
            << "expected " << c.expected << ", cap " << c.cap;
    }
    close(fd);
}

TEST(FileReading, AFailedReadGivesItsError) {
    const int fd = open("/tmp", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(ReadUpTo(fd, 10, 10, bytes), EISDIR);
    EXPECT_TRUE(bytes.empty());
    close(fd);
}

}  // namespace
}  // namespace gc
