// The mouse cursor: a 16x16 sprite the program draws itself, moved only when poll_cursor reads the mouse.
#pragma once

#include <array>
#include <cstdint>

#include "data/cursor_images.h"

namespace vx::display {

struct Screen;

inline constexpr int cursor_size = 16;
// The mouse driver's ranges the reader sets: two driver units a screen pixel, so that the halved
// position is the cursor's top-left pixel.
inline constexpr int mouse_range_right = 1247;
inline constexpr int mouse_range_bottom = 944;
// 16 rows of 16 colour indices; 0 is transparent.
using CursorImage = data::CursorPixels;

struct CursorState {
    std::uint16_t cursor_x = 0;  // the cursor's top-left pixel: the mouse position halved
    std::uint16_t cursor_y = 0;
    std::array<std::uint8_t, cursor_size * cursor_size> saved_background{};
    // 1: saved_background no longer belongs to the screen (it was redrawn) and must not be put back.
    bool saved_background_stale = true;
    const CursorImage* cursor_image = &data::arrow_image;  // disk_image while save mode runs
};

// Reads the mouse (function 3) and, when the halved position changed, puts back the bytes saved under
// the old cursor (unless they are stale), saves the block at the new place and draws cursor_image
// there. Rows of the block below the screen are skipped. Returns the driver's buttons (bit 0 left).
std::uint16_t poll_cursor(Screen& s);

}  // namespace vx::display
