/*
 * Converts shapes in picture coordinates to canvas samples, clipped to the canvas, one row at a
 * time. Polygons and ellipses work out the span of sample centres they cover in each row, while
 * lines and glows test the distance of each sample in a bounding box. Fills and lines go through
 * the canvas's blend, but a glow adds to the samples directly.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace vx::picgen {
namespace {

// The sample rows whose centres lie in [top, bottom) of picture coordinates.
std::pair<int, int> sample_rows(const Canvas& canvas, float top, float bottom) {
    // The centre of row n lies at (n + 0.5) / s. At scale 4, a band from 1 to 2 gives ceil(3.5) =
    // 4 to floor(7.5) = 7, whose centres run from 1.125 to 1.875. A band off the canvas gives
    // first > last, so the callers' loops do not run.
    const float s = static_cast<float>(canvas.scale());
    const int first = std::max(0, static_cast<int>(std::ceil(top * s - 0.5f)));
    const int last = std::min(canvas.sample_height() - 1, static_cast<int>(std::floor(bottom * s - 0.5f)));
    return {first, last};
}

}  // namespace

void for_each_sample_in_polygon(const Canvas& canvas, std::span<const Vec2> polygon,
                                const std::function<void(int, int)>& visit) {
    if (polygon.size() < 3) return;
    float top = polygon[0].y, bottom = polygon[0].y;
    for (const Vec2& p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const auto [first, last] = sample_rows(canvas, top, bottom);
    const float s = static_cast<float>(canvas.scale());
    std::vector<float> crossings;
    for (int sy = first; sy <= last; ++sy) {
        const float y = (static_cast<float>(sy) + 0.5f) / s;
        crossings.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            // The modulo joins the last point to the first, so callers need not repeat it.
            const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            // Counting an end point on the row as above it makes a shared vertex count
            // consistently for both its edges, so crossings come in pairs. Horizontal edges never
            // pass the test, which also rules out a division by zero.
            if ((a.y <= y) != (b.y <= y)) crossings.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        // Samples between the first and second crossing are inside, those between the second and
        // third outside, and so on; overlapping parts of one outline therefore become holes.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] * s - 0.5f)));
            const int x1 =
                std::min(canvas.sample_width() - 1, static_cast<int>(std::floor(crossings[i + 1] * s - 0.5f)));
            for (int sx = x0; sx <= x1; ++sx) visit(sx, sy);
        }
    }
}

void fill_polygon(Canvas& canvas, std::span<const Vec2> polygon, const Shader& shader, float alpha) {
    for_each_sample_in_polygon(canvas, polygon, [&](int sx, int sy) {
        canvas.blend(sx, sy, shader(canvas.position(sx, sy)), alpha);
    });
}

void fill_polygon(Canvas& canvas, std::span<const Vec2> polygon, Rgb colour, float alpha) {
    for_each_sample_in_polygon(canvas, polygon, [&](int sx, int sy) { canvas.blend(sx, sy, colour, alpha); });
}

void fill_rect(Canvas& canvas, float x0, float y0, float x1, float y1, Rgb colour, float alpha) {
    // The corners may be given in either order, since the polygon fill does not depend on winding.
    const Vec2 corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    fill_polygon(canvas, corners, colour, alpha);
}

void fill_ellipse(Canvas& canvas, Vec2 centre, float radius_x, float radius_y, const Shader& shader, float alpha) {
    const auto [first, last] = sample_rows(canvas, centre.y - radius_y, centre.y + radius_y);
    const float s = static_cast<float>(canvas.scale());
    for (int sy = first; sy <= last; ++sy) {
        const float dy = ((static_cast<float>(sy) + 0.5f) / s - centre.y) / radius_y;
        // Keeps the square root's argument positive when a row lies at or just past the rim.
        if (dy * dy >= 1.0f) continue;
        // Half the chord at this height: with radius_x 10 and dy 0.6 it is 8.
        const float half = radius_x * std::sqrt(1.0f - dy * dy);
        const int x0 = std::max(0, static_cast<int>(std::ceil((centre.x - half) * s - 0.5f)));
        const int x1 = std::min(canvas.sample_width() - 1, static_cast<int>(std::floor((centre.x + half) * s - 0.5f)));
        for (int sx = x0; sx <= x1; ++sx) canvas.blend(sx, sy, shader(canvas.position(sx, sy)), alpha);
    }
}

void fill_ellipse(Canvas& canvas, Vec2 centre, float radius_x, float radius_y, Rgb colour, float alpha) {
    fill_ellipse(canvas, centre, radius_x, radius_y, [colour](Vec2) { return colour; }, alpha);
}

void draw_line(Canvas& canvas, Vec2 from, Vec2 to, float width, Rgb colour, float alpha) {
    const float r = width * 0.5f;
    const auto [first, last] = sample_rows(canvas, std::min(from.y, to.y) - r, std::max(from.y, to.y) + r);
    const float s = static_cast<float>(canvas.scale());
    // These bounds may be a little too wide; the distance test below decides.
    const int x0 = std::max(0, static_cast<int>((std::min(from.x, to.x) - r) * s));
    const int x1 = std::min(canvas.sample_width() - 1, static_cast<int>((std::max(from.x, to.x) + r) * s) + 1);
    const Vec2 d = to - from;
    // For a line of no length this avoids 0 / 0: t becomes 0 and a round dot is drawn.
    const float len2 = std::max(dot(d, d), 1e-12f);
    for (int sy = first; sy <= last; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
            const Vec2 p = canvas.position(sx, sy) - from;
            // Clamping t to the segment makes the ends round. Each sample is blended at most once,
            // so a translucent line has no darker spots.
            const float t = std::clamp(dot(p, d) / len2, 0.0f, 1.0f);
            if (length(p - d * t) <= r) canvas.blend(sx, sy, colour, alpha);
        }
}

void add_glow(Canvas& canvas, Vec2 centre, float radius, Rgb colour, float strength) {
    const auto [first, last] = sample_rows(canvas, centre.y - radius, centre.y + radius);
    const float s = static_cast<float>(canvas.scale());
    const int x0 = std::max(0, static_cast<int>((centre.x - radius) * s));
    const int x1 = std::min(canvas.sample_width() - 1, static_cast<int>((centre.x + radius) * s));
    for (int sy = first; sy <= last; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
            const float d = length(canvas.position(sx, sy) - centre) / radius;
            // Past the rim the squared falloff would rise again, so those samples must be skipped.
            if (d >= 1.0f) continue;
            const float falloff = (1.0f - d) * (1.0f - d);
            // The sum is not clamped here, so overlapping glows add up and may exceed 1.
            canvas.sample(sx, sy) = canvas.sample(sx, sy) + colour * (strength * falloff);
        }
}

}  // namespace vx::picgen
