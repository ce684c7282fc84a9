#include "display/cursor.h"

#include "display/pixel_walk.h"
#include "display/screen.h"

namespace vx::display {

namespace {

// Visits the 16 x 16 block with top-left pixel (x, y) row by row, selecting the bank at the start of
// every row and whenever the window offset wraps. Rows below the screen are left out.
template <typename Visit>
void walk_block(Screen& s, int x, int y, Visit visit) {
    auto position = WindowPosition::at(static_cast<std::uint32_t>(y * screen_width + x));
    for (int row = 0; row < cursor_size && y + row < screen_height; ++row) {
        select_bank(s, position.bank);
        for (int column = 0; column < cursor_size; ++column) {
            visit(row * cursor_size + column, s.platform.video_window()[position.offset]);
            if (position.advance()) select_bank(s, position.bank);
        }
        position.advance(screen_width - cursor_size);
    }
}

}  // namespace

std::uint16_t poll_cursor(Screen& s) {
    const platform::MouseState mouse = s.platform.mouse_read();
    const auto nx = static_cast<std::uint16_t>(mouse.x >> 1);
    const auto ny = static_cast<std::uint16_t>(mouse.y >> 1);
    CursorState& c = s.cursor;
    // Unmoved: nothing is drawn, also not when the screen under the cursor was redrawn.
    if (nx == c.cursor_x && ny == c.cursor_y) return mouse.buttons;

    // Restoring before saving keeps the cursor's own pixels out of saved_background, also when the
    // old and the new block overlap.
    if (c.saved_background_stale) {
        c.saved_background_stale = false;
    } else {
        walk_block(s, c.cursor_x, c.cursor_y, [&](int i, std::uint8_t& pixel) { pixel = c.saved_background[static_cast<std::size_t>(i)]; });
    }
    walk_block(s, nx, ny, [&](int i, std::uint8_t& pixel) { c.saved_background[static_cast<std::size_t>(i)] = pixel; });
    c.cursor_x = nx;
    c.cursor_y = ny;
    const CursorImage& image = *c.cursor_image;
    walk_block(s, nx, ny, [&](int i, std::uint8_t& pixel) {
        const std::uint8_t colour = image[static_cast<std::size_t>(i)];
        if (colour != 0) pixel = colour;
    });
    return mouse.buttons;
}

}  // namespace vx::display
