/*
 * Paints logo lettering and star-shaped glints straight into a canvas's samples. draw_logo works
 * from the signed distance to the letters, negative inside, and for each sample lays glow,
 * outline, extrusion and face over one another in that order, so the later layer wins. Glints add
 * light to what is already there, so they belong after the logo.
 */
#include "lettering_effects.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace vx::picgen {
namespace {

// Needs at least one stop. With four stops, t = 0.5 gives position 1.5, halfway between stops 1
// and 2.
Rgb face_colour(const std::vector<Rgb>& stops, float t) {
    if (stops.size() == 1) return stops[0];
    const float position = clamp01(t) * static_cast<float>(stops.size() - 1);
    // The cap keeps index + 1 in range at t = 1: with four stops position is 3, index stays 2 and
    // the mix reaches the last stop.
    const auto index = std::min(static_cast<std::size_t>(position), stops.size() - 2);
    return mix(stops[index], stops[index + 1], position - static_cast<float>(index));
}

}  // namespace

void draw_logo(Canvas& canvas, const Lettering& lettering, const LogoStyle& style) {
    const float reach = length(style.extrusion);
    // Steps of at most 1.5 pixels: a reach of 10 gives 7 layers. Flat lettering gets none, which
    // skips the loop below.
    const int layers = reach > 0 ? std::max(2, static_cast<int>(std::ceil(reach / 1.5f))) : 0;
    const float margin = style.glow_radius + reach + style.outline_width + 1.0f;
    const float top = lettering.top(), height = lettering.bottom() - lettering.top();
    apply_to_lettering(canvas, lettering, margin, [&](Vec2 p, float d, Rgb& sample) {
        // The extrusion: the nearest of the layers between the front and the back face that covers p.
        float nearest_layer = -1;
        float extrusion_distance = d;
        for (int k = 1; k <= layers; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(layers);
            const float dk = lettering.distance(p - style.extrusion * f);
            extrusion_distance = std::min(extrusion_distance, dk);
            // Layers run from front to back, so the first one that covers p is the one in view.
            if (nearest_layer < 0 && dk <= 0) nearest_layer = f;
        }
        // Distance to letters and extrusion taken as one body, so glow and outline surround both.
        const float solid = std::min(d, extrusion_distance);
        if (style.glow_radius > 0 && solid > 0) {
            const float fall = std::exp(-solid / style.glow_radius * 2.5f);
            sample = sample + style.glow * (style.glow_strength * fall);
        }
        if (solid <= style.outline_width) sample = style.outline;
        // The test on d keeps the outline around the face visible where the extrusion passes
        // behind it.
        if (nearest_layer >= 0 && d > style.outline_width)
            sample = mix(style.extrusion_near, style.extrusion_far, nearest_layer);
        if (d <= 0) {
            Rgb colour = face_colour(style.face, (p.y - top) / height);
            if (d > -style.bevel) {
                const Vec2 n = lettering.outward(p);
                const float edge = 1.0f + d / style.bevel;  // 1 at the rim, 0 at the bevel's inner end
                const float lit = -(n.x * style.light.x + n.y * style.light.y);
                colour = colour + Rgb{1, 1, 1} * (lit * style.bevel_strength * edge);
            }
            sample = clamped(colour);
        }
    });
}

void add_glint(Canvas& canvas, Vec2 centre, float size, Rgb colour) {
    add_glow(canvas, centre, size * 0.35f, colour, 1.0f);
    const float s = static_cast<float>(canvas.scale());
    for (int sy = std::max(0, static_cast<int>((centre.y - size) * s));
         sy < std::min(canvas.sample_height(), static_cast<int>((centre.y + size) * s)); ++sy)
        for (int sx = std::max(0, static_cast<int>((centre.x - size) * s));
             sx < std::min(canvas.sample_width(), static_cast<int>((centre.x + size) * s)); ++sx) {
            const Vec2 d = canvas.position(sx, sy) - centre;
            // Here 1 is the tip of a ray. Multiplying by size below turns it back into pixels, so
            // rays are equally thin at any size: one pixel off the axis leaves exp(-1.2), about
            // 0.3.
            const float ax = std::fabs(d.x) / size, ay = std::fabs(d.y) / size;
            // Thin rays along both axes, fading towards their tips.
            const float ray = std::max(std::exp(-ay * size * 1.2f) * (1.0f - ax), std::exp(-ax * size * 1.2f) * (1.0f - ay));
            if (ray > 0) canvas.sample(sx, sy) = canvas.sample(sx, sy) + colour * ray;
        }
}

}  // namespace vx::picgen
