// Pictures for the terminal: a PCX file (the 640x480, 256 colours) decoded to RGB, and its
// cells as half blocks ("▀": the upper pixel in the foreground colour, the lower one in the
// background colour), letterboxed to the picture's 4:3.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx::character_reader {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // row by row
};

// The picture of a PCX file: 8 bits, one plane, the 256-colour palette after the marker 12 at its end.
// Throws vx::FatalError naming `name` when the file is not such a PCX.
RgbPicture decode_pcx(std::span<const std::uint8_t> pcx, const std::string& name);

// Where a 4:3 picture goes on a grid of `columns` x `rows` cells of two square pixels each: as large
// as fits, centred.
struct CellBox {
    int column = 0, row = 0, columns = 0, rows = 0;
};
CellBox letterbox_4_3(int columns, int rows);

struct HalfBlockCell {
    Rgb upper;
    Rgb lower;
};

// The colour numbers a terminal is given for an RGB colour. Direct colour (terminfo's "-direct"
// entries): 0xRRGGBB, except that those entries send the numbers 0 to 7 as the eight ANSI colours
// (the theme's black, red, ...), so a blue of 0 to 7 with no red or green gets a green of 1, which
// no eye tells apart. The 256-colour palette: the nearest of its 6x6x6 colour cube.
int direct_colour_number(Rgb colour);
int palette_256_number(Rgb colour);

// The picture scaled to `columns` x 2 `rows` pixels by averaging the area each pixel covers; the
// cells row by row.
std::vector<HalfBlockCell> half_block_cells(const RgbPicture& picture, int columns, int rows);

}  // namespace vx::character_reader
