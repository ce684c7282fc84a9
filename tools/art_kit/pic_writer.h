// The intro picture's file: the uncompressed Autodesk Animator PIC layout, 320×200, 64,800 bytes.
//
// Format notes (all numbers little-endian): u16 type 0x9119, u16 width, u16 height, u16 x, u16 y,
// u8 bits per pixel (8), u8 compression (0), u32 size of the pixel data, 16 reserved zero bytes; then
// 256 palette entries of red, green, blue as 6-bit DAC levels (0..63); then the pixels, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "indexed_image.h"

namespace vx::art_kit {

inline constexpr int intro_width = 320;
inline constexpr int intro_height = 200;

// `image` must be 320×200; its palette's components become DAC levels (their top six bits).
std::vector<std::uint8_t> encode_pic(const IndexedImage& image);

}  // namespace vx::art_kit
