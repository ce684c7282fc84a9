// A finished 256-colour picture: one palette index per pixel, row by row, and its palette.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vx::art_kit {

// One palette entry as stored in the files: 8-bit components.
struct Rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

using Palette8 = std::array<Rgb8, 256>;

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height, the top row first
    Palette8 palette{};
};

// The 8-bit component that stands for a 6-bit DAC level so that any image viewer shows it as the DAC
// does (v = round(level × 255 / 63)), and back: the reader takes the top six bits.
constexpr std::uint8_t from_dac_level(int level) { return static_cast<std::uint8_t>((level * 255 + 31) / 63); }
constexpr int to_dac_level(std::uint8_t component) { return component >> 2; }

}  // namespace vx::art_kit
