// The built-in background picture: a complete 640x480, 256-colour PCX file (header, run-length data,
// 0x0C, the 8-bit palette). draw_background decodes its data; menu_palette comes from its palette.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vx::data {

inline constexpr std::size_t pcx_header_bytes = 128;
inline constexpr std::size_t pcx_palette_bytes = 768;

std::span<const std::uint8_t> background_picture();

}  // namespace vx::data
