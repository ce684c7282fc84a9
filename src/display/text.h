// Text on the 80 x 30 grid of 8 x 16 cells, in one colour, with the built-in font. Only the set pixels
// of each glyph are written; whatever lies under the clear ones stays.
#pragma once

#include <cstdint>

namespace vx::display {

struct Screen;

inline constexpr int text_columns = 80;
inline constexpr int text_rows = 30;

// The colours text is drawn in, indices of the menu palette: yellow for headers, articles, the
// credits and the music menu; the menu rows' own colour.
inline constexpr std::uint8_t text_colour = 0xFE;
inline constexpr std::uint8_t menu_row_colour = 0xFD;

// Draws the zero-terminated byte string from cell (column, row) on. Every byte but 0 is a glyph (line
// ends are not interpreted); at column 80 the text goes on at column 0 of the next row. Cells of row 30
// and below lie under the screen and are not drawn.
void draw_text(Screen& s, std::uint8_t colour, int column, int row, const std::uint8_t* text);

// Writes the set pixels of glyph `code` with the cell's top-left corner at pixel (x, y).
void draw_glyph(Screen& s, std::uint8_t colour, std::uint8_t code, int x, int y);

}  // namespace vx::display
