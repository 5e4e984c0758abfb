// Surface flood fill: 4-connected, exact colour match, scanline spans on an
// explicit stack (no recursion; each pixel is filled once, so the work and the
// stack are bounded by the surface).
#include <vector>

#include "core/raster/ops.h"
#include "core/raster/raster_detail.h"

namespace gc::raster {

bool FloodFillSurface(Surface& dst, int x, int y, Colour surfaceColour, Colour fillColour) {
    if (dst.IsNull() || !dst.Contains(x, y)) return false;
    const Colour from = Rgb24(surfaceColour);
    const Colour to = Rgb24(fillColour);
    if (dst.GetPixel(x, y) != from) return false;
    if (from == to) return true;  // nothing would change

    const int width = dst.Width();
    const int height = dst.Height();
    auto matches = [&](int px, int py) { return detail::ReadPixel(dst.Row(py) + 3 * px) == from; };
    struct Seed {
        int x, y;
    };
    std::vector<Seed> stack{{x, y}};
    while (!stack.empty()) {
        const Seed s = stack.back();
        stack.pop_back();
        if (!matches(s.x, s.y)) continue;
        int l = s.x;
        int r = s.x;
        while (l > 0 && matches(l - 1, s.y)) --l;
        while (r + 1 < width && matches(r + 1, s.y)) ++r;
        std::uint8_t* row = dst.Row(s.y);
        for (int i = l; i <= r; ++i) detail::PutPixel(row + 3 * i, to, Rop::Copy);
        // One seed per run of matching pixels in the rows above and below.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int i = l; i <= r; ++i) {
                const bool m = matches(i, ny);
                if (m && !inRun) stack.push_back({i, ny});
                inRun = m;
            }
        }
    }
    return true;
}

}  // namespace gc::raster
