#include "display/text.h"

#include "data/font.h"
#include "display/pixel_walk.h"
#include "display/screen.h"

namespace vx::display {

void draw_text(Screen& s, std::uint8_t colour, int column, int row, const std::uint8_t* text) {
    for (; *text != 0; ++text) {
        // Rows only grow, so once below the screen nothing more can be drawn.
        if (row >= text_rows) return;
        draw_glyph(s, colour, *text, column * data::glyph_width, row * data::glyph_height);
        if (++column == text_columns) {
            column = 0;
            ++row;
        }
    }
}

void draw_glyph(Screen& s, std::uint8_t colour, std::uint8_t code, int x, int y) {
    auto position = WindowPosition::at(static_cast<std::uint32_t>(y * screen_width + x));
    const std::uint8_t* rows = &data::font_bitmap[static_cast<std::size_t>(code) * data::glyph_height];
    for (int row = 0; row < data::glyph_height; ++row) {
        for (int bit = 0; bit < data::glyph_width; ++bit) {
            // The bank is selected only for set pixels: an empty cell changes no bank.
            if (rows[row] & (0x80 >> bit)) {
                select_bank(s, position.bank);
                s.platform.video_window()[position.offset] = colour;
            }
            position.advance();
        }
        position.advance(screen_width - data::glyph_width);
    }
}

}  // namespace vx::display
