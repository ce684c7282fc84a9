// The program's 8x16 font: 256 glyphs of 16 row bytes (bit 7 the leftmost pixel), code page 437 with
// Á, ő and ű at 0x8F, 0x93 and 0x96. Drawn by display/text.cpp and by the text-mode screen.
#pragma once

#include <array>
#include <cstdint>

namespace vx::data {

inline constexpr int glyph_width = 8;
inline constexpr int glyph_height = 16;
extern const std::array<std::uint8_t, 256 * 16> font_bitmap;

}  // namespace vx::data
