// Placeholder pictures: a vertical colour ramp with a faint grid, and a dark box holding label lines
// in the reader's 8×16 font at twice its size (the intro: at its own size).
#include <algorithm>
#include <cmath>

#include "data/font.h"
#include "indexed_image.h"
#include "pcx_writer.h"
#include "pic_writer.h"
#include "skeleton.h"

namespace vx::tool {
namespace {

using art_kit::IndexedImage;

constexpr int ramp_colours = 192;  // entries 0..191: the background ramp
constexpr std::uint8_t grid_colour = 250, box_colour = 251, rim_colour = 252, text_colour = 254, white = 255;

// A ramp from a dark shade of `hue` (0xRRGGBB) at the top to a light one at the bottom, and the fixed
// colours, as 6-bit DAC levels turned into the file's 8-bit components.
art_kit::Palette8 placeholder_palette(std::uint32_t hue) {
    art_kit::Palette8 palette{};
    const int r = (hue >> 16) & 0xFF, g = (hue >> 8) & 0xFF, b = hue & 0xFF;
    for (int i = 0; i < ramp_colours; ++i) {
        const double t = 0.15 + 0.7 * i / (ramp_colours - 1);
        const auto level = [&](int c) { return art_kit::from_dac_level(static_cast<int>(std::lround(c * t * 63 / 255))); };
        palette[static_cast<std::size_t>(i)] = {level(r), level(g), level(b)};
    }
    const auto dac = [](int r6, int g6, int b6) {
        return art_kit::Rgb8{art_kit::from_dac_level(r6), art_kit::from_dac_level(g6), art_kit::from_dac_level(b6)};
    };
    palette[grid_colour] = dac(40, 40, 44);
    palette[box_colour] = dac(4, 6, 12);
    palette[rim_colour] = dac(50, 50, 56);
    palette[text_colour] = dac(63, 63, 0);
    palette[white] = dac(63, 63, 63);
    return palette;
}

IndexedImage ramp_with_grid(int width, int height, std::uint32_t hue, int grid) {
    IndexedImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height),
                       placeholder_palette(hue)};
    for (int y = 0; y < height; ++y) {
        const auto shade = static_cast<std::uint8_t>(y * ramp_colours / height);
        for (int x = 0; x < width; ++x) {
            const bool on_grid = x % grid == 0 || y % grid == 0;
            image.pixels[static_cast<std::size_t>(y) * width + x] = on_grid ? grid_colour : shade;
        }
    }
    return image;
}

void fill(IndexedImage& image, int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
}

// Text in the reader's font at `scale`, its top-left corner at (x, y); bytes are code-page glyphs.
void draw_text(IndexedImage& image, int x, int y, const std::string& text, int scale, std::uint8_t colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = static_cast<std::size_t>(static_cast<unsigned char>(text[i])) * data::glyph_height;
        for (int row = 0; row < data::glyph_height; ++row) {
            const std::uint8_t bits = data::font_bitmap[glyph + static_cast<std::size_t>(row)];
            for (int column = 0; column < data::glyph_width; ++column) {
                if ((bits & (0x80 >> column)) == 0) continue;
                const int px = x + (static_cast<int>(i) * data::glyph_width + column) * scale;
                fill(image, px, y + row * scale, px + scale, y + (row + 1) * scale, colour);
            }
        }
    }
}

// The label lines centred in a framed box; the first line in yellow, the rest in white.
void draw_label(IndexedImage& image, const std::vector<std::string>& label, int scale) {
    std::size_t longest = 0;
    for (const auto& line : label) longest = std::max(longest, line.size());
    const int line_height = data::glyph_height * scale + 4 * scale;
    const int text_width = static_cast<int>(longest) * data::glyph_width * scale;
    const int text_height = static_cast<int>(label.size()) * line_height;
    const int pad = 8 * scale;
    const int x0 = (image.width - text_width) / 2 - pad, y0 = (image.height - text_height) / 2 - pad;
    const int x1 = x0 + text_width + 2 * pad, y1 = y0 + text_height + 2 * pad;
    fill(image, x0 - scale, y0 - scale, x1 + scale, y1 + scale, rim_colour);
    fill(image, x0, y0, x1, y1, box_colour);
    for (std::size_t i = 0; i < label.size(); ++i) {
        const int width = static_cast<int>(label[i].size()) * data::glyph_width * scale;
        draw_text(image, (image.width - width) / 2, y0 + pad + static_cast<int>(i) * line_height + 2 * scale, label[i],
                  scale, i == 0 ? text_colour : white);
    }
}

}  // namespace

std::vector<std::uint8_t> placeholder_picture(const std::vector<std::string>& label, std::uint32_t hue) {
    IndexedImage image = ramp_with_grid(640, 480, hue, 40);
    draw_label(image, label, 2);
    return art_kit::encode_pcx(image);
}

std::vector<std::uint8_t> placeholder_intro_picture(const std::vector<std::string>& label) {
    IndexedImage image = ramp_with_grid(art_kit::intro_width, art_kit::intro_height, 0x60A0FF, 20);
    draw_label(image, label, 1);
    return art_kit::encode_pic(image);
}

}  // namespace vx::tool
