#include "contact_sheet.h"

#include <algorithm>

#include "data/font.h"

namespace vx::tool {
namespace {

constexpr int gap = 12;
// The 8 extra pixels are split evenly: a label is drawn 4 below its tile, which leaves 4 beneath
// it.
constexpr int label_height = data::glyph_height + 8;
constexpr std::uint32_t sheet_colour = 0x202028, label_colour = 0xF0F0F0, heading_colour = 0xFCFC00;

class Sheet {
public:
    Sheet(int width, int height) : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, sheet_colour) {}

    // `picture` scaled to fit the tile at (x, y) keeping its shape (a 640×400 text screen stays 4:3
    // with its rows doubled as a monitor shows them), centred, nearest pixel.
    void place(const platform::PngPicture& picture, int x, int y) {
        // An empty picture has no pixel to sample, so its tile keeps the sheet colour.
        if (picture.width <= 0 || picture.height <= 0) return;
        for (int ty = 0; ty < sheet_tile_height; ++ty) {
            // Each axis is mapped on its own onto the full tile, rounding down. For a 400-row
            // picture, tile row 239 reads row 239 * 400 / 240 = 398, so the index stays below the
            // picture's height.
            const int sy = ty * picture.height / sheet_tile_height;
            for (int tx = 0; tx < sheet_tile_width; ++tx) {
                const int sx = tx * picture.width / sheet_tile_width;
                set(x + tx, y + ty, picture.pixels[static_cast<std::size_t>(sy) * picture.width + sx]);
            }
        }
    }

    // Draws one line without wrapping: bytes beyond `limit_columns` are dropped.
    void text(int x, int y, const std::string& bytes, std::uint32_t colour, int limit_columns) {
        const int columns = std::min(static_cast<int>(bytes.size()), limit_columns);
        for (int i = 0; i < columns; ++i) {
            // The step through unsigned char matters where char is signed: a code-page byte above
            // 127 would otherwise become a huge index.
            const auto glyph = static_cast<std::size_t>(static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]));
            for (int row = 0; row < data::glyph_height; ++row) {
                // The font stores one byte per glyph row, with a glyph's rows next to each other,
                // and the highest bit is the leftmost pixel. Clear bits draw nothing, so the
                // background shows through.
                const std::uint8_t bits = data::font_bitmap[glyph * data::glyph_height + static_cast<std::size_t>(row)];
                for (int column = 0; column < data::glyph_width; ++column) {
                    if (bits & (0x80 >> column)) set(x + i * data::glyph_width + column, y + row, colour);
                }
            }
        }
    }

    void write(const std::filesystem::path& png) const { platform::write_png_rgb(png, width_, height_, pixels_, platform::PngEffort::quick); }

private:
    // Pixels outside the sheet are ignored, so callers may draw across an edge.
    void set(int x, int y, std::uint32_t colour) {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
    }
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace

void write_contact_sheet(const std::filesystem::path& png, const std::string& heading,
                         const std::vector<SheetTile>& tiles) {
    // Rounds up so that a partly filled row counts: 5 tiles give (5 + 3) / 4 = 2 rows.
    const int rows = (static_cast<int>(tiles.size()) + sheet_columns - 1) / sheet_columns;
    const int cell_width = sheet_tile_width + gap, cell_height = sheet_tile_height + label_height + gap;
    const int top = gap + data::glyph_height + gap;
    // Each cell carries its gap on the right and below, so one more gap supplies the left margin.
    // With no tiles the sheet still gets one blank row.
    Sheet sheet(gap + sheet_columns * cell_width, top + std::max(rows, 1) * cell_height);
    sheet.text(gap, gap, heading, heading_colour, (sheet_columns * cell_width) / data::glyph_width - 2);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int x = gap + static_cast<int>(i % sheet_columns) * cell_width;
        const int y = top + static_cast<int>(i / sheet_columns) * cell_height;
        sheet.place(tiles[i].picture, x, y);
        // The limit keeps a long label within its own tile's width, so it can't run into its
        // neighbour's.
        sheet.text(x, y + sheet_tile_height + 4, tiles[i].label, label_colour, sheet_tile_width / data::glyph_width);
    }
    sheet.write(png);
}

}  // namespace vx::tool
