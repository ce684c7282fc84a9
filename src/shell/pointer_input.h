// Pointer input: wait_click and its InputCodes.
#pragma once

#include <cstdint>

#include "platform/key_navigation.h"

namespace vx {
struct Reader;
}

namespace vx::shell {

// InputCode: low byte 0 and the menu row (0..35) in the high byte, 1..7 the buttons from left to
// right, 255 no hit.
using InputCode = std::uint16_t;
inline constexpr InputCode button_left_arrow = 1;
inline constexpr InputCode button_right_arrow = 2;
inline constexpr InputCode button_up_arrow = 3;
inline constexpr InputCode button_headphones = 4;
inline constexpr InputCode button_floppy_disk = 5;
inline constexpr InputCode button_dos = 6;
inline constexpr InputCode button_credits = 7;
inline constexpr InputCode no_hit = 255;

constexpr InputCode menu_row_code(int row) { return static_cast<InputCode>(row << 8); }
constexpr bool is_menu_row(InputCode code) { return (code & 0xFF) == 0; }
constexpr int menu_row_of(InputCode code) { return code >> 8; }

// The hit areas: which menu row or button the pixel (x, y) falls on, or no_hit.
InputCode classify_click(int x, int y);

// The rectangle a menu row or a button covers in the hit areas above (screen pixels, inclusive).
platform::HitRect hit_area(InputCode code);

// Where the platform clicks for keys and the wheel: the buttons and rows of the hit areas.
platform::KeyClickMap key_click_map();

// Polls the cursor until the left button is down and classifies where it is. Right and middle buttons
// are ignored.
InputCode wait_click(Reader& r);

}  // namespace vx::shell
