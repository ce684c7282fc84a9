#include "character_reader/picture.h"

#include <algorithm>
#include <optional>

#include "common/fatal_error.h"
#include "rules/pcx.h"

namespace vx::character_reader {

namespace {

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
    if (const std::optional<std::string> problem = rules::pcx_problem(pcx)) {
        throw FatalError(name + ": not a 256-colour PCX picture: " + *problem);
    }
    const rules::PcxPicture decoded = rules::decode_pcx(pcx);
    RgbPicture picture;
    picture.width = decoded.width;
    picture.height = decoded.height;
    picture.pixels.reserve(decoded.indexes.size());
    for (const std::uint8_t index : decoded.indexes) {
        picture.pixels.push_back({decoded.palette[index * 3u], decoded.palette[index * 3u + 1], decoded.palette[index * 3u + 2]});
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
