// The work one file may cost its readers: the pixels decoded and the bytes a
// PNG stream may make the decoder walk, each with its own allowance. The
// allowances keep any file, whatever it repeats or varies, within a few tens
// of milliseconds and megabytes; once one is spent the file's other images
// are passed over.
#pragma once

#include <algorithm>
#include <cstdint>

namespace gc {

class DecodeBudget {
  public:
    // Every attempt counts at least this many pixels, so that the number of
    // attempts is bounded as well.
    static constexpr std::uint64_t kMinPixels = 1024;

    DecodeBudget(std::uint64_t pixels, std::uint64_t streamBytes)
        : pixels_(pixels),
          streamBytes_(streamBytes),
          allPixels_(pixels),
          allStreamBytes_(streamBytes) {}

    // Charges one decode attempt of pixels (an image's width times height)
    // that may walk streamBytes of a PNG stream (0 for a bitmap image). False,
    // and nothing charged, for an attempt larger than a whole allowance (the
    // others may still fit), and for every attempt once one has overrun what
    // is left: the budget is then spent.
    bool Spend(std::uint64_t pixels, std::uint64_t streamBytes) {
        pixels = std::max(pixels, kMinPixels);
        if (spent_) return false;
        if (pixels > allPixels_ || streamBytes > allStreamBytes_) {
            tooLarge_ = true;
            return false;
        }
        if (pixels > pixels_ || streamBytes > streamBytes_) {
            spent_ = true;
            return false;
        }
        pixels_ -= pixels;
        streamBytes_ -= streamBytes;
        return true;
    }

    // True once the budget is spent.
    bool Spent() const { return spent_; }
    // True once any attempt was refused.
    bool Refused() const { return spent_ || tooLarge_; }

  private:
    std::uint64_t pixels_;
    std::uint64_t streamBytes_;
    std::uint64_t allPixels_;
    std::uint64_t allStreamBytes_;
    bool spent_ = false;
    bool tooLarge_ = false;
};

}  // namespace gc
