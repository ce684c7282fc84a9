// The background's palette: the entries the reader's own drawing relies on, and the ramps the
// painting is shaded with. Components are 6-bit (0..63), as the DAC takes them.
#pragma once

#include <array>
#include <cstdint>

namespace vx::bggen {

struct Colour6 {
    int r = 0, g = 0, b = 0;
};

// Entries with a fixed meaning.
inline constexpr std::uint8_t outline = 1;          // (0, 0, 4): button outlines, signature
inline constexpr std::uint8_t logo = 8;             // (19, 23, 32): the embossed logo
inline constexpr std::uint8_t deep_sky = 56;        // (10, 14, 35): the darkest sky, first of the sky ramp
inline constexpr std::uint8_t panel = 140;          // (22, 28, 45): the panel's interior
inline constexpr std::uint8_t cursor_olive = 0xC5;  // (41, 41, 26): the cursor's outline
inline constexpr std::uint8_t panel_dark = 202;     // (35, 41, 61): the panel's shaded border
inline constexpr std::uint8_t panel_light = 241;    // (45, 51, 63): the panel's lit border
inline constexpr std::uint8_t text_grey = 0xFD;     // (59, 59, 59): menu rows
inline constexpr std::uint8_t text_yellow = 0xFE;   // (63, 63, 0): headings and article text
inline constexpr std::uint8_t navy = 255;           // (0, 6, 16)

// The logo's bevel: a lit rim (upper left) and a shaded rim (lower right), both close to the panel.
inline constexpr std::uint8_t logo_lit = 141;
inline constexpr std::uint8_t logo_shade = 139;
inline constexpr std::uint8_t logo_deep = 138;

// Ramps: index first + i for i in 0..size-1, dark to light.
struct Ramp {
    int first;
    int size;
    // The entry for t in 0..1 (clamped), rounded to the nearest step.
    std::uint8_t at(double t) const;
    // The entry for t with a 4x4 ordered dither between neighbouring steps at pixel (x, y).
    std::uint8_t dithered(double t, int x, int y) const;
};
inline constexpr Ramp sky_ramp{56, 80};      // deep blue sky to white cloud tops: 56..135
inline constexpr Ramp button_ramp{144, 32};  // the buttons' steel-blue faces: 144..175
inline constexpr Ramp icon_ramp{176, 20};    // the icons' gold: 176..195

using Palette = std::array<Colour6, 256>;
Palette background_palette();

}  // namespace vx::bggen
