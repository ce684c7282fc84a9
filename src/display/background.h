// The background every menu-type screen is drawn on: the built-in picture decoded onto the whole screen.
#pragma once

#include <cstdint>
#include <span>

namespace vx::display {

struct Screen;

// Decodes the built-in picture's run-length data onto the screen, from bank 0 on, and marks the
// bytes saved under the cursor as stale. Leaves the palette alone.
void draw_background(Screen& s);

// The decoder under draw_background: PCX run-length `data` written to the screen from pixel 0 in
// screen order, bank by bank, until all 307,200 pixels are written or the data ends. A byte 0xC0-0xFF
// repeats the next byte (its low six bits times, 0 counting as 1); any other byte is one pixel.
void decode_run_length(Screen& s, std::span<const std::uint8_t> data);

}  // namespace vx::display
