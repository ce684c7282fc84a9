// The two cursor images: 16 rows of 16 colour indices, row by row; 0 is transparent.
#pragma once

#include <array>
#include <cstdint>

namespace vx::data {

using CursorPixels = std::array<std::uint8_t, 16 * 16>;

// The normal cursor: an arrow whose tip is pixel (0, 0), above a label with the letters VX.
extern const CursorPixels arrow_image;
// The save-mode cursor: a floppy disk with VX on its label.
extern const CursorPixels disk_image;

}  // namespace vx::data
