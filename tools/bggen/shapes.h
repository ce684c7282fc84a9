// Small helpers for hard-edged shapes: rounded rectangles, polygons, discs and bitmap lettering, each a
// test of whether a point lies inside; painted with a gold fill, a dark rim and a drop shadow.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas.h"
#include "font_source.h"

namespace vx::bggen {

using Shape = std::function<bool(double x, double y)>;

// Signed distance to a rounded rectangle centred at (cx, cy) with half sizes hw, hh and corner radius.
double rounded_rect_distance(double x, double y, double cx, double cy, double hw, double hh, double radius);
bool inside_polygon(double x, double y, const std::vector<std::pair<double, double>>& corners);

// A line of capitals from the font at 1x, to be scaled by the painter; `text` holds font codes.
// Acute and double-acute marks are drawn above letters written as "I'" and "O\"" (an apostrophe or a
// double quote after the letter).
struct Lettering {
    std::vector<std::vector<bool>> bits;  // rows of columns, 1x
    int columns() const { return bits.empty() ? 0 : static_cast<int>(bits[0].size()); }
    int rows() const { return static_cast<int>(bits.size()); }
};
Lettering make_lettering(const fontgen::FontTable& font, std::string_view text);

// Paints `shape` into the rectangle (x0, y0)-(x1, y1): the gold fill lighter at the top, a lit edge up
// and left, a shaded edge down and right, a one-pixel rim in the outline colour and a drop shadow in
// the button's own tones, a few steps darker.
void paint_emblem(Canvas& canvas, const Shape& shape, int x0, int y0, int x1, int y1);

}  // namespace vx::bggen
