// A finished 256-colour picture: one palette index per pixel, row by row, and its palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "color.h"

namespace vx::picgen {

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height, the top row first
    // 8-bit components, each exactly a 6-bit VGA level (v = round(level × 255 / 63)), so the picture
    // looks the same on the VGA's DAC as in any image viewer.
    std::array<Rgb8, 256> palette{};
};

// The 8-bit component that stands for a 6-bit DAC level, and back.
constexpr std::uint8_t from_dac_level(int level) { return static_cast<std::uint8_t>((level * 255 + 31) / 63); }
constexpr int to_dac_level(std::uint8_t component) { return component >> 2; }

}  // namespace vx::picgen
