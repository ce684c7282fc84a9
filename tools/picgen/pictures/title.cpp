// The title picture, the first thing the reader shows: the magazine's chrome logo over a night sky,
// the issue number in gold, and the sun rising over the rim of a planet below.
#include <cmath>

#include "../canvas.h"
#include "../lettering_effects.h"
#include "../noise.h"
#include "../quantise.h"
#include "../shapes.h"
#include "../starfield.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr Vec2 planet_centre{300, 1320};
constexpr float planet_radius = 960;
constexpr Vec2 sunrise{446, 363};  // where the sun breaks over the planet's rim

Rgb space_background(Vec2 p) {
    const float h = p.y / picture_height;
    Rgb colour = mix(hex(0x03030F), hex(0x1A0A3A), smoothstep(0.0f, 0.75f, h));
    // Nebula: two layers of noise, violet and teal, brightest along a diagonal band.
    const float band = std::exp(-std::pow((p.x * 0.6f - p.y + 40) / 220.0f, 2.0f));
    const float violet = smoothstep(0.0f, 0.8f, fbm(p * 0.006f, 6, 5) + 0.25f) * band;
    const float teal = smoothstep(0.1f, 0.9f, fbm(p * 0.009f + Vec2{9, 3}, 6, 6) + 0.1f) * band;
    colour = colour + hex(0x6A1E78) * (violet * 0.55f) + hex(0x12606A) * (teal * 0.35f);
    // The planet's atmosphere lights the sky above the rim.
    const float above = length(p - planet_centre) - planet_radius;
    colour = colour + hex(0x2A4CA0) * (std::exp(-std::max(above, 0.0f) / 70.0f) * 0.8f);
    colour = colour + hex(0xFF9040) * (std::exp(-length(p - sunrise) / 160.0f) * 0.6f);
    return colour;
}

Rgb planet_surface(Vec2 p) {
    const Vec2 local = p - planet_centre;
    const float depth = planet_radius - length(local);  // pixels below the rim
    // Cloud bands seen at a grazing angle: stretched noise, dark ocean between.
    const Vec2 q{local.x * 0.004f, std::sqrt(std::max(depth, 0.0f)) * 0.09f};
    const float clouds = smoothstep(0.0f, 0.6f, fbm(Vec2{q.x * 3.0f, q.y * 6.0f}, 6, 21) + 0.15f);
    Rgb colour = mix(hex(0x06122E), hex(0x3A5A8C), clouds * 0.7f);
    // Lit from the sunrise side, fading into night away from it.
    const float lit = std::exp(-length(p - sunrise) / 260.0f);
    colour = colour * (0.25f + 1.1f * lit);
    // The bright thin crescent along the rim.
    colour = colour + hex(0x9AD0FF) * (std::exp(-depth / 3.0f) * (0.3f + 0.9f * lit));
    colour = colour + hex(0xFFB070) * (std::exp(-depth / 5.0f) * lit * 0.9f);
    return colour;
}

}  // namespace

art_kit::IndexedImage render_title() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint([](Vec2 p) {
        return length(p - planet_centre) < planet_radius ? planet_surface(p) : space_background(p);
    });
    scatter_stars(canvas, 44, {.count = 520, .top = 0, .bottom = 380, .brightness = 1.0f});
    // Sunrise: a hot core on the rim and a horizontal lens streak.
    add_glow(canvas, sunrise, 90, hex(0xFFC080), 0.9f);
    add_glow(canvas, sunrise, 26, hex(0xFFFFF0), 1.0f);
    canvas.filter([](Vec2 p, Rgb c) {
        const Vec2 d = p - sunrise;
        const float streak = std::exp(-std::fabs(d.y) / 1.6f) * std::exp(-std::fabs(d.x) / 230.0f);
        return c + hex(0xFFE0C0) * (streak * 0.9f);
    });

    // The magazine's name in chrome: sky above the horizon line, earth below it.
    const TextStyle logo_text{.height = 46, .weight = 0.8f, .tracking = 1.0f, .slant = 0.16f};
    const Lettering logo = lay_out_centred("VORTAMELLIX", {318, 38}, logo_text);
    draw_logo(canvas, logo,
              {.face = {hex(0x1C3C8C), hex(0x5C9CE8), hex(0xD8F0FF), hex(0xFFFFFF), hex(0x3A2410), hex(0x8C5A2A),
                        hex(0xE8B070), hex(0xFFF0D0)},
               .bevel = 3.0f,
               .bevel_strength = 0.5f,
               .outline = hex(0x04040C),
               .outline_width = 2.2f,
               .extrusion = {4, 7},
               .extrusion_near = hex(0x2C3C78),
               .extrusion_far = hex(0x0C1030),
               .glow = hex(0x4060FF),
               .glow_radius = 26,
               .glow_strength = 0.5f});
    add_glint(canvas, {logo.left() + 44, logo.top() + 6}, 22, hex(0xFFFFFF));
    add_glint(canvas, {logo.right() - 60, logo.top() + 24}, 16, hex(0xE0F0FF));

    // The issue number, big, in gold.
    const TextStyle number_text{.height = 176, .weight = 0.62f, .tracking = 1.6f, .slant = 0.16f};
    const Lettering number = lay_out_centred("44", {304, 122}, number_text);
    draw_logo(canvas, number,
              {.face = {hex(0xFFF6C0), hex(0xFFD050), hex(0xC07010), hex(0x5A2A04), hex(0xE89830), hex(0xFFE8A0)},
               .bevel = 7.0f,
               .bevel_strength = 0.55f,
               .outline = hex(0x1A0800),
               .outline_width = 3.0f,
               .extrusion = {9, 14},
               .extrusion_near = hex(0x7A3A08),
               .extrusion_far = hex(0x200C02),
               .glow = hex(0xFF8020),
               .glow_radius = 40,
               .glow_strength = 0.45f});
    add_glint(canvas, {number.left() + 70, number.top() + 10}, 30, hex(0xFFFFE8));

    const TextStyle caption_text{.height = 11, .weight = 0.55f, .tracking = 3.2f};
    const Lettering caption = lay_out_centred("LEMEZMAGAZIN", {320, 442}, caption_text);
    fill_lettering(canvas, caption, hex(0x000000), 1.5f, {1.5f, 1.5f}, 0.7f);
    fill_lettering(canvas, caption, hex(0xD8E4FF));
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
