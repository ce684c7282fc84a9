// The textured tunnel of the demo effect: every pixel's angle around the tunnel's vanishing point and
// its inverse distance from it give texture coordinates on a wall of riveted metal panels with neon
// strips, twisting with depth and fading into the dark far end.
#include <cmath>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr Vec2 vanishing_point{350, 215};
constexpr float panels_around = 16;
// Depth in panels is this over the radius in pixels: panels look square at a radius of about 300.
constexpr float depth_scale = 800;

float fract(float v) { return v - std::floor(v); }

// The wall at texture position (u around, v along), both in panels.
Rgb wall(float u, float v) {
    const float pu = fract(u), pv = fract(v);
    const int column = static_cast<int>(std::floor(u)), row = static_cast<int>(std::floor(v));
    // Panels: brushed metal with a per-panel tint, dark seams, raised rims, four rivets.
    const float grain = fbm(Vec2{u * 9.0f, v * 1.5f}, 3, 7) * 0.5f + 0.5f;
    const float tint = lattice_hash(column, row, 0, 3);
    Rgb colour = mix(hex(0x3A4660), hex(0x7A88A4), grain * 0.6f + tint * 0.4f);
    const float edge = std::min(std::min(pu, 1 - pu), std::min(pv, 1 - pv));
    if (edge < 0.05f) colour = hex(0x0A0C14);
    else if (edge < 0.11f) colour = colour * (pu < 0.5f || pv < 0.5f ? 1.35f : 0.6f);
    for (const float rx : {0.2f, 0.8f})
        for (const float ry : {0.2f, 0.8f}) {
            const float d = std::hypot(pu - rx, (pv - ry) * 1.3f);
            if (d < 0.045f) colour = mix(hex(0xC8D0E0), hex(0x202838), d / 0.045f);
        }
    // Every fourth ring of panels carries a glowing strip, cyan and magenta in turn.
    if (row % 4 == 0 && pv > 0.42f && pv < 0.58f) {
        const Rgb neon = row % 8 == 0 ? hex(0x30E8FF) : hex(0xFF3CA0);
        colour = mix(neon, hex(0xFFFFFF), 1.0f - std::fabs(pv - 0.5f) / 0.08f) * 1.6f;
    }
    return colour;
}

}  // namespace

art_kit::IndexedImage render_tunnel() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint([](Vec2 p) {
        const Vec2 d = p - vanishing_point;
        const float radius = std::max(length(d), 0.5f);
        const float depth = depth_scale / radius;  // in panels
        const float angle = std::atan2(d.y, d.x) / (2.0f * pi) + 0.5f;
        const float u = angle * panels_around + depth * 0.04f;  // the texture twists as it recedes
        const float v = depth + 0.37f;
        Rgb colour = wall(u, v);
        // Light falls off with depth; the wall nearest the viewer is lit from above.
        const float light = std::exp(-depth * 0.045f) * (0.75f + 0.35f * (-d.y / radius));
        colour = colour * light;
        // A cold haze glows at the far end.
        colour = colour + hex(0x1840A0) * (0.55f * std::exp(-radius / 40.0f));
        // The neon strips also light the air around them a little.
        const float ring_glow = std::exp(-std::fabs(fract(v / 4.0f) - 0.125f) * 10.0f);
        colour = colour + hex(0x6060C0) * (0.25f * ring_glow * light);
        return clamped(colour);
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
