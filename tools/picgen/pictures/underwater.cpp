// Under the sea: light shafts slanting down from the rippled surface, caustics dancing on the sand,
// rocks with coral and swaying weed, a school of silver fish, two striped reef fish and rising bubbles,
// all fading into blue with distance.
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

const Rgb deep = hex(0x04224A);

Rgb water(Vec2 p) {
    static constexpr Rgb stops[] = {hex(0x6AD8E8), hex(0x1A90B8), hex(0x0A4C84), hex(0x04224A)};
    Rgb colour = ramp(stops, std::pow(clamp01(p.y / 470.0f), 0.8f));
    // Shafts of light: bright bands along a slanted direction, flickering along their length.
    const float along = p.x + p.y * 0.35f;
    const float shafts = std::pow(clamp01(fbm(Vec2{along * 0.012f, 0.3f}, 4, 91) * 0.8f + 0.5f), 6.0f);
    colour = colour + hex(0xC8FFF0) * (shafts * 0.55f * (1.0f - smoothstep(0.0f, 420.0f, p.y)));
    // The surface seen from below: a rippled bright band at the very top.
    const float ripple = gradient_noise({p.x * 0.03f, p.y * 0.15f}, 92);
    colour = colour + hex(0xE0FFFF) * (smoothstep(30.0f, 0.0f, p.y) * (0.5f + 0.4f * ripple));
    return colour;
}

// Caustics: the bright net of light focused by the waves, as the crests of summed noise.
float caustics(Vec2 p) {
    const float a = 1.0f - std::fabs(gradient_noise(p * 0.045f, 93));
    const float b = 1.0f - std::fabs(gradient_noise(p * 0.045f + Vec2{3.1f, 7.7f}, 94));
    return std::pow(a * b, 8.0f);
}

void draw_fish(Canvas& canvas, Vec2 at, float length, bool facing_right, Rgb body, Rgb stripe, bool striped) {
    const float dir = facing_right ? 1.0f : -1.0f;
    const float h = length * 0.42f;
    const Vec2 tail_root = at - Vec2{dir * length * 0.45f, 0};
    const Vec2 tail[] = {tail_root, tail_root - Vec2{dir * length * 0.3f, h * 0.55f}, tail_root - Vec2{dir * length * 0.22f, 0},
                         tail_root - Vec2{dir * length * 0.3f, -h * 0.55f}};
    fill_polygon(canvas, tail, body * 0.8f);
    const Vec2 fin[] = {at + Vec2{-dir * length * 0.1f, -h * 0.4f}, at + Vec2{-dir * length * 0.3f, -h * 0.85f},
                        at + Vec2{dir * length * 0.15f, -h * 0.4f}};
    fill_polygon(canvas, fin, body * 0.75f);
    fill_ellipse(canvas, at, length * 0.5f, h * 0.5f, [&](Vec2 p) {
        const Vec2 d = p - at;
        Rgb colour = mix(body * 1.25f, body * 0.6f, clamp01(d.y / h + 0.5f));
        if (striped) {
            const float band = std::fabs(std::fmod(std::fabs(d.x * dir + length * 0.5f), length * 0.33f) - length * 0.16f);
            if (band < length * 0.05f) colour = band < length * 0.035f ? stripe : hex(0x101010);
        }
        return colour;
    });
    const Vec2 eye = at + Vec2{dir * length * 0.3f, -h * 0.08f};
    fill_ellipse(canvas, eye, length * 0.055f, length * 0.055f, hex(0xF8F8F0));
    fill_ellipse(canvas, eye, length * 0.03f, length * 0.03f, hex(0x081018));
}

void draw_weed(Canvas& canvas, Vec2 foot, float height, float sway, Rgb colour, std::uint32_t seed) {
    Vec2 p = foot;
    const int pieces = 18;
    for (int i = 0; i < pieces; ++i) {
        const float t = static_cast<float>(i) / pieces;
        const Vec2 next = p + Vec2{sway * 0.7f * std::sin(t * 4.0f + static_cast<float>(seed)), -height / pieces};
        draw_line(canvas, p, next, lerp(11.0f, 4.0f, t), mix(colour * 0.7f, colour * 1.3f, t));
        p = next;
    }
}

}  // namespace

art_kit::IndexedImage render_underwater() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint(water);

    // Far rocks, hazy; then the near sea floor of sand with caustics.
    std::vector<Vec2> far;
    for (float x = -2; x <= 642; x += 2) far.push_back({x, 340.0f - 50.0f * std::pow(clamp01(fbm(Vec2{x * 0.008f, 1}, 4, 95) + 0.5f), 2.0f)});
    far.push_back({642, 482}), far.push_back({-2, 482});
    fill_polygon(canvas, far, [](Vec2 p) { return mix(hex(0x0E5878), hex(0x0A3C64), clamp01((p.y - 290) / 120)); });
    std::vector<Vec2> floor;
    for (float x = -2; x <= 642; x += 2) floor.push_back({x, 392.0f + 14.0f * std::sin(x * 0.011f + 1.0f) + 5.0f * gradient_noise({x * 0.03f, 0}, 96)});
    floor.push_back({642, 482}), floor.push_back({-2, 482});
    fill_polygon(canvas, floor, [](Vec2 p) {
        const float ripples = 0.5f + 0.5f * std::sin(p.x * 0.12f + gradient_noise(p * 0.02f, 97) * 6.0f + p.y * 0.3f);
        Rgb sand = mix(hex(0x7A8A70), hex(0xC8C090), clamp01((p.y - 380) / 100)) * (0.85f + 0.15f * ripples);
        sand = sand + hex(0xE8FFF0) * (caustics(Vec2{p.x, p.y * 2.5f}) * 0.7f);
        return mix(sand, hex(0x0E5878), 0.35f * (1.0f - clamp01((p.y - 380) / 100)));
    });

    // Rocks with coral on the left and right.
    Rng rng(98);
    for (const Vec2 rock : {Vec2{70, 420}, Vec2{130, 440}, Vec2{560, 410}, Vec2{610, 450}}) {
        fill_ellipse(canvas, rock, 74, 36, [&](Vec2 p) {
            const float lit = clamp01(0.55f - (p.y - rock.y) / 45.0f + 0.35f * fbm(p * 0.06f, 5, 99));
            return mix(hex(0x10202C), hex(0x4A6070), lit) + hex(0xC8FFF0) * (caustics(p) * 0.25f);
        });
    }
    for (int i = 0; i < 22; ++i) {
        const bool left = i % 2 == 0;
        const Vec2 foot{left ? rng.uniform(20, 170) : rng.uniform(500, 640), rng.uniform(390, 420)};
        const Rgb colour = i % 3 == 0 ? hex(0xE8506A) : i % 3 == 1 ? hex(0xF89040) : hex(0xC05AC8);
        for (int branch = 0; branch < 5; ++branch) {
            const Vec2 tip = foot + Vec2{rng.uniform(-18, 18), -rng.uniform(14, 34)};
            draw_line(canvas, foot, tip, 3.0f, colour * 0.8f);
            fill_ellipse(canvas, tip, 3.2f, 3.2f, colour);
        }
    }
    for (int i = 0; i < 14; ++i) {
        const float x = i < 7 ? rng.uniform(0, 200) : rng.uniform(440, 640);
        draw_weed(canvas, {x, 430}, rng.uniform(110, 230), rng.uniform(4, 9), mix(hex(0x1A6A3A), hex(0x3A8A2A), rng.uniform()),
                  static_cast<std::uint32_t>(i));
    }

    // A school of small silver fish, far off and hazy, then two striped reef fish near.
    for (int i = 0; i < 34; ++i) {
        const float t = static_cast<float>(i) / 34.0f;
        const Vec2 at{300 + 170 * std::cos(t * 5.5f) * (0.4f + t * 0.6f) + rng.uniform(-14, 14),
                      170 + 50 * std::sin(t * 5.5f) * (0.5f + t * 0.5f) + rng.uniform(-10, 10)};
        draw_fish(canvas, at, rng.uniform(14, 20), false, mix(hex(0xA8C8D8), hex(0x3A8AB0), 0.45f), {}, false);
    }
    draw_fish(canvas, {250, 300}, 64, true, hex(0xFF7A20), hex(0xFFFFF0), true);
    draw_fish(canvas, {430, 346}, 48, false, hex(0xFFC020), hex(0x2050C0), true);

    // Bubbles rising from the left rocks.
    for (int i = 0; i < 24; ++i) {
        const float y = 400.0f - static_cast<float>(i) * 16.0f - rng.uniform(0, 8);
        const Vec2 at{110 + 10 * std::sin(static_cast<float>(i) * 0.8f), y};
        const float r = 2.0f + rng.uniform(0, 3.5f) * (1.0f - y / 480.0f);
        fill_ellipse(canvas, at, r, r, hex(0xE0FFFF), 0.25f);
        fill_ellipse(canvas, at - Vec2{r * 0.35f, r * 0.35f}, r * 0.35f, r * 0.35f, hex(0xFFFFFF), 0.8f);
    }
    // Depth: everything dims towards the bottom corners.
    canvas.filter([](Vec2 p, Rgb c) {
        const float v = length((p - Vec2{320, 160}) * (1.0f / 520.0f));
        return mix(c, deep, clamp01(v * v) * 0.55f);
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
