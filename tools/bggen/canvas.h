// The picture being painted: 640 x 480 colour indices, row by row.
#pragma once

#include <cstdint>
#include <vector>

namespace vx::bggen {

inline constexpr int width = 640;
inline constexpr int height = 480;

struct Canvas {
    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(width * height, 0);

    std::uint8_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && x < width && y >= 0 && y < height) at(x, y) = colour;
    }
    // Fills the rectangle with inclusive corners (x0, y0) and (x1, y1).
    void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, colour);
    }
};

}  // namespace vx::bggen
