// The intro picture (320×200), shown fading in from white: a light, airy morning above a sea of
// clouds, the sun low and soft, with the magazine's name in pale blue and the issue number in warm
// gold. Everything stays bright, so the picture seems to condense out of the white.
#include <cmath>

#include "../canvas.h"
#include "../lettering_effects.h"
#include "../noise.h"
#include "pic_writer.h"
#include "../quantise.h"
#include "../shapes.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr Vec2 sun{226, 112};

Rgb morning_sky(Vec2 p) {
    static constexpr Rgb stops[] = {hex(0x8CBCF0), hex(0xB8D8F8), hex(0xF8E8E0), hex(0xFFE0B8)};
    Rgb colour = ramp(stops, std::pow(clamp01(p.y / 125.0f), 1.1f));
    colour = colour + hex(0xFFF0C8) * (0.7f * std::exp(-length(p - sun) / 40.0f));
    return colour;
}

// The cloud sea: rolling tops lit warm from the sun's side, cool blue in their hollows.
Rgb cloud_sea(Vec2 p, Rgb behind) {
    const float tops = 118.0f + 10.0f * fbm(Vec2{p.x * 0.02f, 0.5f}, 4, 121);
    if (p.y < tops) {
        // Wisps above the sea.
        const float wisp = smoothstep(0.2f, 0.6f, fbm(Vec2{p.x * 0.012f, p.y * 0.06f}, 5, 122)) *
                           smoothstep(40.0f, 90.0f, p.y);
        return mix(behind, hex(0xFFFFFF), wisp * 0.6f);
    }
    const float depth = (p.y - tops) / (200.0f - tops);
    const float puff = fbm(Vec2{p.x * 0.03f, p.y * 0.09f - depth * 2.0f}, 6, 123) * 0.5f + 0.5f;
    const float lit = clamp01(puff * 1.3f - depth * 0.4f) * (0.6f + 0.4f * std::exp(-std::fabs(p.x - sun.x) / 90.0f));
    Rgb colour = mix(hex(0xA8B8DC), hex(0xFFF6EC), lit);
    colour = mix(colour, hex(0xFFD8A8), std::exp(-length(p - Vec2{sun.x, tops}) / 50.0f) * 0.5f);
    return colour;
}

}  // namespace

art_kit::IndexedImage render_intro() {
    Canvas canvas(art_kit::intro_width, art_kit::intro_height, 4);
    canvas.paint([](Vec2 p) { return cloud_sea(p, morning_sky(p)); });
    add_glow(canvas, sun, 16, hex(0xFFFFF0), 1.0f);

    const Lettering name = lay_out_centred("VORTAMELLIX", {160, 26}, {.height = 24, .weight = 0.75f, .tracking = 1.0f, .slant = 0.15f});
    draw_logo(canvas, name,
              {.face = {hex(0x2A5AA8), hex(0x6A9CE0), hex(0xE8F4FF), hex(0xFFFFFF), hex(0x5A88C8), hex(0xA8CCF4)},
               .bevel = 1.5f,
               .bevel_strength = 0.4f,
               .outline = hex(0x1A3468),
               .outline_width = 1.0f,
               .extrusion = {1.5f, 2.5f},
               .extrusion_near = hex(0x4A6AA8),
               .extrusion_far = hex(0x2A4478),
               .glow = hex(0xFFFFFF),
               .glow_radius = 10,
               .glow_strength = 0.35f});
    const Lettering number = lay_out_centred("44", {160, 62}, {.height = 52, .weight = 0.7f, .tracking = 1.5f, .slant = 0.15f});
    draw_logo(canvas, number,
              {.face = {hex(0xFFF4C8), hex(0xFFC860), hex(0xE08A30), hex(0xFFD890), hex(0xFFF0C8)},
               .bevel = 2.5f,
               .bevel_strength = 0.4f,
               .outline = hex(0x8A4A18),
               .outline_width = 1.2f,
               .extrusion = {2, 3.5f},
               .extrusion_near = hex(0xC07838),
               .extrusion_far = hex(0x8A4A18),
               .glow = hex(0xFFF0D0),
               .glow_radius = 14,
               .glow_strength = 0.4f});
    return quantise(canvas.downsampled(), {.dither_strength = 0.7f});
}

}  // namespace vx::picgen
