// Comparing vxplay screenshots region by region.
#pragma once

#include <cstdint>

#include "host/png/png_file.h"

namespace vx::test {

struct Region {
    int left, top, right, bottom;  // inclusive
};

// The panel the menu, the articles and the credits are drawn in.
inline constexpr Region text_panel{11, 71, 627, 399};

inline bool same_region(const platform::PngPicture& a, const platform::PngPicture& b, Region region) {
    if (a.width != b.width || a.height != b.height) return false;
    for (int y = region.top; y <= region.bottom; ++y) {
        for (int x = region.left; x <= region.right; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * a.width + x);
            if (a.pixels[i] != b.pixels[i]) return false;
        }
    }
    return true;
}

// Pixels of `colour` inside the region.
inline int count_colour(const platform::PngPicture& a, Region region, std::uint32_t colour) {
    int n = 0;
    for (int y = region.top; y <= region.bottom; ++y) {
        for (int x = region.left; x <= region.right; ++x) n += a.pixels[static_cast<std::size_t>(y * a.width + x)] == colour;
    }
    return n;
}

// 0xFE of the menu palette, (63, 63, 0): the article text's yellow.
inline constexpr std::uint32_t text_yellow = 0xFFFF00;

}  // namespace vx::test
