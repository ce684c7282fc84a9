// The mouse cursor: a 16x16 sprite the program draws itself, moved only when poll_cursor reads the mouse.
#pragma once

#include <array>
#include <cstdint>

namespace vx {
struct Reader;
}

namespace vx::display {

inline constexpr int cursor_size = 16;
// 16 rows of 16 colour indices; 0 is transparent.
using CursorImage = std::array<std::uint8_t, cursor_size * cursor_size>;

struct CursorState {
    std::uint16_t cursor_x = 0;  // the cursor's top-left pixel: the mouse position halved
    std::uint16_t cursor_y = 0;
    std::array<std::uint8_t, cursor_size * cursor_size> saved_background{};
    // 1: saved_background no longer belongs to the screen (it was redrawn) and must not be put back.
    bool saved_background_stale = true;
    const CursorImage* cursor_image = nullptr;  // arrow_image once the reader starts
};

// Reads the mouse, moves the cursor when the position changed; returns the driver's buttons.
std::uint16_t poll_cursor(Reader& r);

}  // namespace vx::display
