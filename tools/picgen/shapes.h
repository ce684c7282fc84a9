// Filled shapes on a canvas, sampled at the canvas's resolution (its box filter does the anti-aliasing).
// Coordinates are finished-picture pixels. Every shape has a plain-colour form and a form whose colour
// comes from a shader of the position, for gradients and textures inside a shape.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "canvas.h"

namespace vx::picgen {

using Shader = std::function<Rgb(Vec2)>;

// Calls `visit(sx, sy)` for every sample whose centre lies inside the polygon (even-odd rule).
void for_each_sample_in_polygon(const Canvas& canvas, std::span<const Vec2> polygon,
                                const std::function<void(int, int)>& visit);

void fill_polygon(Canvas& canvas, std::span<const Vec2> polygon, const Shader& shader, float alpha = 1.0f);
void fill_polygon(Canvas& canvas, std::span<const Vec2> polygon, Rgb colour, float alpha = 1.0f);

void fill_rect(Canvas& canvas, float x0, float y0, float x1, float y1, Rgb colour, float alpha = 1.0f);

void fill_ellipse(Canvas& canvas, Vec2 centre, float radius_x, float radius_y, const Shader& shader,
                  float alpha = 1.0f);
void fill_ellipse(Canvas& canvas, Vec2 centre, float radius_x, float radius_y, Rgb colour, float alpha = 1.0f);

// A straight stroke of the given width with round ends.
void draw_line(Canvas& canvas, Vec2 from, Vec2 to, float width, Rgb colour, float alpha = 1.0f);

// A soft round glow: `colour` added with strength falling from `strength` at the centre to 0 at `radius`.
void add_glow(Canvas& canvas, Vec2 centre, float radius, Rgb colour, float strength);

}  // namespace vx::picgen
