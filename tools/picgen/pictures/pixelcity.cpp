// A city at night as pixel art: drawn at 320×240 with hard-edged pixels and a small hand-picked set of
// colours (the sky's steps dithered with a 4×4 Bayer pattern), then doubled to 640×480. Three rows of
// buildings with lit windows, rooftop beacons, a neon sign, the moon, and the harbour mirroring it all.
#include <algorithm>
#include <cmath>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "../rng.h"
#include "../stroke_font.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr int art_width = 320, art_height = 240;
constexpr int waterline = 196;

// Each threshold from 0 to 15 occurs once, so comparing a level from 0 to 16 against the tile
// turns on that many pixels in sixteen. Indexing by the low two bits of screen x and y keeps
// neighbouring tiles aligned.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

class PixelArt {
public:
    // One sample per pixel makes sample coordinates equal art pixels, so nothing is averaged and
    // edges stay hard.
    PixelArt() : canvas_(art_width, art_height, 1) {}
    void set(int x, int y, Rgb c) {
        // Clipping here lets buildings start left of the picture and run past its right edge
        // without checks of their own.
        if (x >= 0 && y >= 0 && x < art_width && y < art_height) canvas_.sample(x, y) = c;
    }
    // Reads clamp to the border instead, so the sideways shift in the reflection repeats the edge
    // column.
    Rgb get(int x, int y) const { return canvas_.sample(std::clamp(x, 0, art_width - 1), std::clamp(y, 0, art_height - 1)); }
    // Both corners are inclusive; a one-pixel column has x0 equal to x1.
    void rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    Canvas& canvas() { return canvas_; }

private:
    Canvas canvas_;
};

void draw_sky(PixelArt& art) {
    static constexpr Rgb steps[] = {hex(0x080820), hex(0x101034), hex(0x1C1848), hex(0x2C1C58), hex(0x48245E),
                                    hex(0x6C2C62), hex(0x8A3A5E)};
    constexpr int count = sizeof(steps) / sizeof(steps[0]);
    for (int y = 0; y < waterline; ++y) {
        // The exponent stretches the dark steps at the top. At y = 98, t is about 2.27: band 2,
        // with 5 of every 16 pixels taking step 3.
        const float t = std::pow(static_cast<float>(y) / waterline, 1.4f) * (count - 1);
        const int band = static_cast<int>(t);
        const float frac = t - static_cast<float>(band);
        for (int x = 0; x < art_width; ++x) {
            const bool upper = frac * 16.0f > static_cast<float>(bayer[y & 3][x & 3]) && band + 1 < count;
            art.set(x, y, steps[upper ? band + 1 : band]);
        }
    }
    // The fixed seed repeats the same stars on every run; the moon and buildings are painted over
    // them later.
    Rng rng(101);
    for (int i = 0; i < 120; ++i) {
        const int x = rng.range(0, art_width - 1), y = rng.range(0, 110);
        art.set(x, y, rng.uniform() < 0.2f ? hex(0xFFFFFF) : hex(0x9090C0));
    }
    // The moon with two craters, and a ring of glow in dither.
    const int mx = 256, my = 38, r = 13;
    for (int y = -r - 5; y <= r + 5; ++y)
        for (int x = -r - 5; x <= r + 5; ++x) {
            // Squared distances keep the tests in integers: up to 169 is the disc, up to 324 the
            // ring, where 5 pixels in 16 are lit.
            const int d2 = x * x + y * y;
            if (d2 <= r * r) art.set(mx + x, my + y, (x + 4) * (x + 4) + (y - 3) * (y - 3) < 10 || (x - 5) * (x - 5) + (y + 5) * (y + 5) < 5 ? hex(0xC8C0A8) : hex(0xF8F0D8));
            else if (d2 <= (r + 5) * (r + 5) && bayer[(my + y) & 3][(mx + x) & 3] < 5) art.set(mx + x, my + y, hex(0x5A4A7A));
        }
}

struct Skyline {
    int base;                 // bottom row of the buildings
    int min_height, max_height;
    int min_width, max_width;
    Rgb wall, lit_window, dim_window;
    // Share of windows lit; a further 0.25 are dim and the rest stay wall. At 0.35 that leaves 40
    // percent dark.
    float lit_share;
    std::uint64_t seed;
};

// All choices come from one generator in sequence, so adding or removing a draw changes every
// building after it in the row.
void draw_skyline(PixelArt& art, const Skyline& row) {
    Rng rng(row.seed);
    for (int x = -rng.range(0, 10); x < art_width;) {
        const int width = rng.range(row.min_width, row.max_width);
        const int height = rng.range(row.min_height, row.max_height);
        const int top = row.base - height;
        art.rect(x, top, x + width - 1, row.base, row.wall);
        // A stepped crown on some, an antenna with a red beacon on others.
        if (rng.uniform() < 0.35f) art.rect(x + 2, top - 3, x + width - 3, top - 1, row.wall);
        // A separate draw from the crown's, so a building can have both, the mast then rising
        // through the crown.
        if (rng.uniform() < 0.3f) {
            const int ax = x + width / 2;
            art.rect(ax, top - 9, ax, top - 1, row.wall);
            art.set(ax, top - 10, hex(0xFF3030));
        }
        // Windows: a grid of 2×2 panes, some lit.
        const bool cyan = rng.uniform() < 0.25f;
        // Two-pixel panes on a four-pixel pitch. A building 10 wide gets panes at columns 2 and 6,
        // keeping two wall columns at each side.
        for (int wy = top + 3; wy < row.base - 3; wy += 4)
            for (int wx = x + 2; wx < x + width - 3; wx += 4) {
                const float roll = rng.uniform();
                if (roll < row.lit_share) art.rect(wx, wy, wx + 1, wy + 1, cyan ? hex(0x80E8FF) : row.lit_window);
                else if (roll < row.lit_share + 0.25f) art.rect(wx, wy, wx + 1, wy + 1, row.dim_window);
            }
        x += width + rng.range(0, 3);
    }
}

void draw_sign(PixelArt& art) {
    // A neon "VX" on the tallest roof: hard-edged strokes, a one-pixel glow around them.
    const Lettering sign = lay_out_text("VX44", {132, 72}, {.height = 12, .weight = 0.55f, .tracking = 1.4f});
    for (int y = 60; y < 90; ++y)
        for (int x = 120; x < 200; ++x) {
            // Measured from the pixel's centre; zero or less lies inside a stroke.
            const float d = sign.distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            if (d <= 0) art.set(x, y, hex(0xFFD0F0));
            else if (d <= 1.3f) art.set(x, y, hex(0xFF3CB4));
        }
    art.rect(128, 88, 190, 89, hex(0x201830));
}

void draw_reflection(PixelArt& art) {
    for (int y = waterline; y < art_height; ++y) {
        // Row 196 mirrors row 195 and row 239 mirrors row 152, so sources always lie above the
        // water and are never rows already overwritten.
        const int source = 2 * waterline - y - 1;
        const int shift = (y * 7 % 5) - 2;  // fixed per row: the broken lines of a harbour mirror
        for (int x = 0; x < art_width; ++x) {
            const Rgb c = art.get(x + shift, source);
            const bool gap = ((x + y * 3) % 11) == 0 && (y % 2 == 0);
            art.set(x, y, gap ? hex(0x2A2050) : c * 0.55f + hex(0x080818) * 0.45f);
        }
    }
    // Drawn last, because the loop also fills this row.
    art.rect(0, waterline, art_width - 1, waterline, hex(0x3A2C60));
}

}  // namespace

art_kit::IndexedImage render_pixelcity() {
    PixelArt art;
    draw_sky(art);
    // Painted back to front, each layer covering the previous one; the reflection comes last since
    // it copies the finished city.
    draw_skyline(art, {.base = waterline - 1, .min_height = 30, .max_height = 70, .min_width = 10, .max_width = 22,
                       .wall = hex(0x2A2050), .lit_window = hex(0x7A6A60), .dim_window = hex(0x342A5A), .lit_share = 0.25f,
                       .seed = 102});
    draw_skyline(art, {.base = waterline - 1, .min_height = 20, .max_height = 100, .min_width = 14, .max_width = 30,
                       .wall = hex(0x181434), .lit_window = hex(0xC8A050), .dim_window = hex(0x241E44), .lit_share = 0.35f,
                       .seed = 103});
    art.rect(124, 92, 196, waterline - 1, hex(0x0E0C20));  // the tower carrying the sign
    for (int wy = 96; wy < waterline - 4; wy += 5)
        for (int wx = 128; wx < 192; wx += 5)
            if (lattice_hash(wx, wy, 0, 105) < 0.55f) art.rect(wx, wy, wx + 2, wy + 2, hex(0xFFD870));
    draw_skyline(art, {.base = waterline - 1, .min_height = 14, .max_height = 44, .min_width = 16, .max_width = 36,
                       .wall = hex(0x0E0C20), .lit_window = hex(0xFFD870), .dim_window = hex(0x1C1838), .lit_share = 0.45f,
                       .seed = 104});
    draw_sign(art);
    draw_reflection(art);

    // Halving the coordinates repeats each art pixel as a 2×2 block, which relies on the picture
    // being exactly twice the art size.
    Canvas doubled(picture_width, picture_height, 1);
    for (int y = 0; y < picture_height; ++y)
        for (int x = 0; x < picture_width; ++x) doubled.sample(x, y) = art.canvas().sample(x / 2, y / 2);
    // Dither is off because the pattern is already in the art, and more would break up the flat
    // blocks.
    return quantise(doubled, {.dither_strength = 0.0f});
}

}  // namespace vx::picgen
