/*
 * Decodes a run-length coded PCX file into RGB pixels and prepares them for a character grid.
 * decode_pcx checks the file before reading it; letterbox_4_3 then gives the grid size, and
 * half_block_cells averages the pixels down to two colours a cell. The two colour number functions
 * turn such a colour into what a terminal's palette expects. No state is kept between calls.
 */
#include "character_reader/picture.h"

#include <algorithm>

#include "common/fatal_error.h"

namespace vx::character_reader {

namespace {

constexpr std::size_t header_bytes = 128;
constexpr std::size_t palette_bytes = 768;
constexpr std::uint8_t palette_marker = 12;

// Reads a little-endian word; the caller must have checked that at + 1 is inside the file.
int le16(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

// The average colour of the picture's pixels in [x0, x1) x [y0, y1), in picture pixels scaled by
// `scale` to keep the bounds whole numbers: each source pixel weighs by how much of it is covered.
Rgb area_average(const RgbPicture& p, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1,
                 std::int64_t scale_x, std::int64_t scale_y) {
    std::int64_t sum[3] = {0, 0, 0};
    std::int64_t weight = 0;
    for (std::int64_t y = y0 / scale_y; y * scale_y < y1; ++y) {
        // The part of this source row inside the area. Across, 3 pixels scaled to 2 columns have
        // scale_x 2: the first column spans 0 to 3 and takes pixel 0 with weight 2 and pixel 1
        // with weight 1.
        const std::int64_t cover_y = std::min(y1, (y + 1) * scale_y) - std::max(y0, y * scale_y);
        for (std::int64_t x = x0 / scale_x; x * scale_x < x1; ++x) {
            const std::int64_t cover_x = std::min(x1, (x + 1) * scale_x) - std::max(x0, x * scale_x);
            const Rgb& c = p.pixels[static_cast<std::size_t>(y * p.width + x)];
            const std::int64_t w = cover_x * cover_y;
            sum[0] += c.red * w;
            sum[1] += c.green * w;
            sum[2] += c.blue * w;
            weight += w;
        }
    }
    if (weight == 0) return {};
    // Adding half the weight rounds to the nearest value instead of down.
    const auto channel = [&](int i) { return static_cast<std::uint8_t>((sum[i] + weight / 2) / weight); };
    return {channel(0), channel(1), channel(2)};
}

}  // namespace

RgbPicture decode_pcx(std::span<const std::uint8_t> pcx, const std::string& name) {
    const auto fail = [&](const std::string& what) { return FatalError(name + ": not a 256-colour PCX picture: " + what); };
    // At least 897 bytes: this keeps the header reads and the subtractions from the file size
    // below in range.
    if (pcx.size() < header_bytes + 1 + palette_bytes) throw fail("too short");
    if (pcx[0] != 0x0A || pcx[2] != 1 || pcx[3] != 8 || pcx[65] != 1) throw fail("not 8 bits in one plane, RLE");
    if (pcx[pcx.size() - palette_bytes - 1] != palette_marker) throw fail("no palette at its end");
    RgbPicture picture;
    // The header holds the first and last column, both inclusive: 0 and 639 make 640.
    picture.width = le16(pcx, 8) - le16(pcx, 4) + 1;
    picture.height = le16(pcx, 10) - le16(pcx, 6) + 1;
    const int bytes_per_line = le16(pcx, 66);
    // A stored line may be longer than the picture is wide, but a shorter one would make the copy
    // below read into the next line.
    if (picture.width <= 0 || picture.height <= 0 || bytes_per_line < picture.width) throw fail("bad size");

    const auto palette = pcx.subspan(pcx.size() - palette_bytes);
    // Starts as zeros, so pixels that short data does not reach get palette entry 0.
    std::vector<std::uint8_t> indexes(static_cast<std::size_t>(bytes_per_line) * static_cast<std::size_t>(picture.height));
    std::size_t at = header_bytes;
    const std::size_t data_end = pcx.size() - palette_bytes - 1;
    for (std::size_t out = 0; out < indexes.size() && at < data_end;) {
        const std::uint8_t code = pcx[at++];
        std::size_t count = 1;
        std::uint8_t value = code;
        // Two high bits set mean a run, its length in the low six: 0xC5 0x07 is five pixels of 7.
        // Any other byte is one pixel, so a colour from 0xC0 up has to be stored as a run.
        if ((code & 0xC0) == 0xC0) {
            count = code & 0x3F;
            if (at == data_end) break;
            value = pcx[at++];
        }
        // A run may cross line ends, but is cut at the end of the buffer.
        count = std::min(count, indexes.size() - out);
        std::fill_n(indexes.begin() + static_cast<std::ptrdiff_t>(out), count, value);
        out += count;
    }
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Rows are bytes_per_line apart here, which skips the padding after each line.
            const std::uint8_t index = indexes[static_cast<std::size_t>(y) * static_cast<std::size_t>(bytes_per_line) +
                                               static_cast<std::size_t>(x)];
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = {
                palette[index * 3u], palette[index * 3u + 1], palette[index * 3u + 2]};
        }
    }
    return picture;
}

CellBox letterbox_4_3(int columns, int rows) {
    // A cell is two square pixels high, one wide: `c` columns and `r` rows are 4:3 when 3c = 8r.
    int width = std::min(columns, rows * 8 / 3);
    // Rounded to the nearest row. A grid of 80x23 gives width 61 and height 23, at column 9; 80x40
    // gives 80 and 30, at row 5.
    int height = (width * 3 + 4) / 8;
    if (height > rows) {
        height = rows;
        width = height * 8 / 3;
    }
    return {(columns - width) / 2, (rows - height) / 2, width, height};
}

std::vector<HalfBlockCell> half_block_cells(const RgbPicture& picture, int columns, int rows) {
    std::vector<HalfBlockCell> cells;
    if (columns <= 0 || rows <= 0 || picture.width <= 0 || picture.height <= 0) return cells;
    cells.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    // Each cell holds two pixels one above the other, so the output has twice as many pixel rows
    // as cell rows.
    const std::int64_t out_w = columns, out_h = 2 * rows;
    // In units of 1 / (out_w * out_h) picture pixel, the bounds of output pixel (x, y) are whole.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            HalfBlockCell cell;
            for (int half = 0; half < 2; ++half) {
                const std::int64_t y = 2 * row + half;
                const Rgb c = area_average(picture, column * picture.width, (column + 1) * picture.width,
                                           y * picture.height, (y + 1) * picture.height, out_w, out_h);
                (half == 0 ? cell.upper : cell.lower) = c;
            }
            cells.push_back(cell);
        }
    }
    return cells;
}

int direct_colour_number(Rgb colour) {
    const int number = colour.red << 16 | colour.green << 8 | colour.blue;
    constexpr int ansi_colours = 8;
    // Blue 5 alone becomes 0x000105, which is 261.
    return number < ansi_colours ? number | 1 << 8 : number;
}

namespace {

int cube_level(std::uint8_t value) {
    // The xterm cube's levels 0, 95, 135, 175, 215, 255: each value goes to the nearest.
    if (value < 48) return 0;
    // 115 lies halfway between 95 and 135 and goes up; from there the levels are 40 apart, so 154
    // gives 2 and 155 gives 3.
    if (value < 115) return 1;
    return (value - 35) / 40;
}

}  // namespace

// The cube follows the 16 basic colours, with red as the slowest index: pure red is 16 + 36 * 5 =
// 196.
int palette_256_number(Rgb colour) {
    return 16 + 36 * cube_level(colour.red) + 6 * cube_level(colour.green) + cube_level(colour.blue);
}

}  // namespace vx::character_reader
