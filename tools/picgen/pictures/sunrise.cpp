// A landscape at sunrise: the sun coming up behind layers of hills that grow paler with distance,
// lit cloud streaks, a still lake mirroring it all, pines and reeds in silhouette, a few birds.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "../rng.h"
#include "../shapes.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr Vec2 sun{404, 268};
constexpr float shore = 352;  // the lake's far edge: the mirror line

Rgb sky(Vec2 p) {
    static constexpr Rgb stops[] = {hex(0x141C58), hex(0x4A3478), hex(0xA04C7A), hex(0xF07A50), hex(0xFFC870),
                                    hex(0xFFE8B0)};
    Rgb colour = ramp(stops, std::pow(clamp01(p.y / shore), 1.3f));
    colour = colour + hex(0xFFD890) * (0.8f * std::exp(-length(p - sun) / 90.0f));
    colour = colour + hex(0xFFF0C0) * (0.5f * std::exp(-length(p - sun) / 30.0f));
    // Streaks of cloud, lit orange and pink from below, darker towards the top of the sky.
    const float streak = fbm(Vec2{p.x * 0.0035f, p.y * 0.028f}, 6, 71);
    const float cover = smoothstep(0.05f, 0.35f, streak) * smoothstep(40.0f, 120.0f, p.y) *
                        (1.0f - smoothstep(230.0f, 280.0f, p.y));
    const float underlit = clamp01(1.0f - length(p - sun) / 520.0f);
    const Rgb cloud = mix(hex(0x5A3A6A), hex(0xFF9868), underlit * 0.9f + 0.1f * clamp01(p.y / 250.0f));
    return mix(colour, cloud, cover * 0.8f);
}

// The skyline of one ridge of hills: its height above `base` at x.
float ridge(float x, float base, float height, float roughness, std::uint32_t seed) {
    const float broad = fbm(Vec2{x * 0.004f, 0.5f}, 3, seed) * 0.5f + 0.5f;
    const float detail = fbm(Vec2{x * 0.03f * roughness, 1.5f}, 4, seed + 7);
    return base - height * broad - 8.0f * roughness * detail;
}

void draw_hills(Canvas& canvas, float base, float height, float roughness, std::uint32_t seed, Rgb top, Rgb bottom) {
    std::vector<Vec2> outline;
    for (float x = -2; x <= picture_width + 2; x += 1.0f) outline.push_back({x, ridge(x, base, height, roughness, seed)});
    outline.push_back({picture_width + 2.0f, shore + 1});
    outline.push_back({-2, shore + 1});
    const float crest = base - height;
    fill_polygon(canvas, outline, [&](Vec2 p) { return mix(top, bottom, clamp01((p.y - crest) / (shore - crest))); });
}

void draw_pine(Canvas& canvas, Vec2 foot, float height, Rgb colour) {
    draw_line(canvas, foot, foot - Vec2{0, height}, height * 0.04f + 1.0f, colour);
    for (int tier = 0; tier < 7; ++tier) {
        const float t = static_cast<float>(tier) / 7.0f;
        const float y = foot.y - height * (0.15f + 0.85f * t);
        const float w = height * 0.28f * (1.0f - t) + 2.0f;
        const Vec2 tier_shape[] = {{foot.x - w, y + height * 0.12f}, {foot.x, y - height * 0.1f}, {foot.x + w, y + height * 0.12f}};
        fill_polygon(canvas, tier_shape, colour);
    }
}

}  // namespace

art_kit::IndexedImage render_sunrise() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint(sky);
    fill_ellipse(canvas, sun, 30, 30, [](Vec2 p) { return mix(hex(0xFFFCE8), hex(0xFFE0A0), (p.y - sun.y + 30) / 60); });

    // Four ridges, far to near: each less hazy and darker than the last.
    draw_hills(canvas, 300, 60, 0.6f, 72, hex(0xC07A8A), hex(0xE0A090));
    draw_hills(canvas, 318, 52, 1.0f, 73, hex(0x8A5478), hex(0xB87A84));
    draw_hills(canvas, 338, 46, 1.4f, 74, hex(0x4E3660), hex(0x7A5470));
    draw_hills(canvas, 354, 30, 2.2f, 75, hex(0x241C3A), hex(0x3A2A4A));

    // The lake: the scene above mirrored about the shore, broken by slow ripples and darkened a little.
    const float s = static_cast<float>(canvas.scale());
    const int mirror = static_cast<int>(shore * s);
    for (int sy = mirror; sy < canvas.sample_height(); ++sy) {
        const float depth = (static_cast<float>(sy) / s - shore);
        for (int sx = 0; sx < canvas.sample_width(); ++sx) {
            const float x = static_cast<float>(sx) / s;
            const float ripple = gradient_noise({x * 0.02f, depth * depth * 0.004f + depth * 0.35f}, 76) * (1.0f + depth * 0.08f);
            const int source_y = std::clamp(2 * mirror - sy + static_cast<int>(ripple * s), 0, mirror - 1);
            const int source_x = std::clamp(sx + static_cast<int>(ripple * 3.0f * s), 0, canvas.sample_width() - 1);
            Rgb colour = canvas.sample(source_x, source_y) * 0.82f + hex(0x101838) * 0.18f;
            // The sun's glittering path across the water.
            const float path = std::exp(-std::fabs(x - sun.x) / (14.0f + depth * 1.6f));
            const float glitter = smoothstep(0.45f, 0.8f, gradient_noise({x * 0.15f, depth * 0.9f}, 77));
            colour = colour + hex(0xFFE0A0) * (path * glitter * 0.9f);
            canvas.sample(sx, sy) = colour;
        }
    }

    // Near shore in silhouette: a dark bank with pines on the left, reeds on the right.
    const Rgb silhouette = hex(0x0C0A16);
    std::vector<Vec2> bank;
    for (float x = -2; x <= 330; x += 2)
        bank.push_back({x, 430.0f + 24.0f * std::sin(x * 0.012f) - x * 0.05f + 4.0f * gradient_noise({x * 0.05f, 0}, 78) +
                               95.0f * smoothstep(170.0f, 330.0f, x)});
    bank.push_back({330, 482});
    bank.push_back({-2, 482});
    fill_polygon(canvas, bank, silhouette);
    Rng rng(79);
    for (float x = 8; x < 220; x += rng.uniform(18, 34))
        draw_pine(canvas, {x, 440.0f - x * 0.04f}, rng.uniform(70, 150) * (1.0f - x / 500.0f), silhouette);
    for (int i = 0; i < 70; ++i) {
        const float x = rng.uniform(470, 645), h = rng.uniform(30, 90);
        const Vec2 foot{x, 482};
        const float lean = rng.uniform(-8, 12);
        draw_line(canvas, foot, foot + Vec2{lean, -h}, 1.6f, silhouette);
        if (rng.uniform() < 0.3f) fill_ellipse(canvas, foot + Vec2{lean, -h}, 1.8f, 6.0f, silhouette);
    }
    // Birds far off against the light.
    for (const Vec2 bird : {Vec2{300, 150}, Vec2{322, 162}, Vec2{290, 172}, Vec2{338, 140}, Vec2{356, 166}}) {
        draw_line(canvas, bird - Vec2{6, 2}, bird, 1.3f, hex(0x2A1A30));
        draw_line(canvas, bird, bird + Vec2{6, -2.5f}, 1.3f, hex(0x2A1A30));
    }
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
