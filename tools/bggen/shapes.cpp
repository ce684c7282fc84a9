/*
 * Answers point-in-shape questions and turns the answers into shaded pixels. The distance and
 * polygon tests and the lettering bitmap touch no canvas; a caller can wrap them in a Shape, which
 * paint_emblem samples into a mask and then colours by comparing each pixel with its neighbours in
 * that mask.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

#include "palette.h"

namespace vx::bggen {

// Negative inside, zero on the edge. With centre (0, 0), hw 10, hh 5 and radius 2, the point (12,
// 0) gives qx = 4 and qy = -3, so 4 + 0 - 2 = 2.
double rounded_rect_distance(double x, double y, double cx, double cy, double hw, double hh, double radius) {
    const double qx = std::abs(x - cx) - (hw - radius);
    const double qy = std::abs(y - cy) - (hh - radius);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

bool inside_polygon(double x, double y, const std::vector<std::pair<double, double>>& corners) {
    bool inside = false;
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
        const auto [xi, yi] = corners[i];
        const auto [xj, yj] = corners[j];
        // Even-odd rule: each edge crossed to the right of the point flips the answer. The uneven
        // comparison counts a corner shared by two edges once and skips level edges, so yj - yi is
        // never zero here.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

Lettering make_lettering(const fontgen::FontTable& font, std::string_view text) {
    // Rows 0-2 carry accents, row 3 is the gap, rows 4-13 the capitals (font rows 2-11).
    constexpr int rows = 14;
    Lettering out;
    out.bits.assign(rows, {});
    static constexpr std::array<std::uint8_t, 3> acute = {0x0C, 0x18, 0x30};
    static constexpr std::array<std::uint8_t, 3> double_acute = {0x36, 0x6C, 0xD8};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        const std::array<std::uint8_t, 3>* accent = nullptr;
        if (i + 1 < text.size() && text[i + 1] == '\'') accent = &acute;
        if (i + 1 < text.size() && text[i + 1] == '"') accent = &double_acute;
        for (int r = 0; r < rows; ++r) {
            std::uint8_t bits = 0;
            if (r < 3 && accent) bits = (*accent)[static_cast<std::size_t>(r)];
            if (r >= 4) bits = font[code * 16u + static_cast<unsigned>(r - 2)];
            // Seven columns of the glyph and one of spacing, but no spacing after the last letter.
            const int columns = (i + 1 == text.size() || (accent && i + 2 == text.size())) ? 7 : 8;
            // Every row grows by the same number of columns, which columns() relies on as it
            // measures the first row alone. "AB" gives 8 + 7 = 15.
            for (int c = 0; c < columns; ++c) out.bits[static_cast<std::size_t>(r)].push_back((bits & (0x80 >> c)) != 0);
        }
        // The mark is already drawn above its letter; without this skip it would also appear as a
        // character of its own.
        if (accent) ++i;
    }
    return out;
}

void paint_emblem(Canvas& canvas, const Shape& shape, int x0, int y0, int x1, int y1) {
    // Four samples a pixel; a pixel belongs to the shape when at least two of them do.
    auto covered = [&](int x, int y) {
        int hits = 0;
        for (double dy : {0.25, 0.75})
            for (double dx : {0.25, 0.75}) hits += shape(x + dx, y + dy) ? 1 : 0;
        return hits >= 2;
    };
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The mask is completed before any painting, because the edge tests also look at pixels to the
    // right and below.
    std::vector<bool> in(static_cast<std::size_t>(w * h));
    // Starts reversed so that the first covered pixel sets both limits. If none is covered, the
    // second pass paints nothing.
    int top = y1, bottom = y0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (covered(x, y)) {
                in[static_cast<std::size_t>((y - y0) * w + x - x0)] = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    auto inside = [&](int x, int y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && in[static_cast<std::size_t>((y - y0) * w + x - x0)];
    };
    // At least 1, so that a shape one row high does not divide by zero.
    const double span = std::max(1, bottom - top);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (inside(x, y)) {
                // Runs from 0.92 in the shape's top row to 0.37 in its lowest.
                double t = 0.92 - 0.55 * (y - top) / span;
                if (!inside(x - 1, y - 1)) t = 1.0;                     // lit edge
                else if (!inside(x + 1, y + 1)) t = std::min(t, 0.22);  // shaded edge
                canvas.set(x, y, icon_ramp.dithered(t, x, y));
                continue;
            }
            bool rim = false;
            for (int dy = -1; dy <= 1 && !rim; ++dy)
                for (int dx = -1; dx <= 1 && !rim; ++dx) rim = inside(x + dx, y + dy);
            // Rim and shadow stay within the rectangle, so it needs a spare pixel all round the
            // shape and three to the right and below, or they are cut off.
            if (rim) {
                canvas.set(x, y, outline);
            } else if (inside(x - 2, y - 2) || inside(x - 3, y - 3)) {
                const int under = canvas.at(x, y);
                // Only button tones darken, and not past the ramp's first entry: 160 becomes 151,
                // 150 stops at 144. Other indices stay, since nine lower could be an unrelated
                // colour.
                if (under >= button_ramp.first && under < button_ramp.first + button_ramp.size) {
                    canvas.set(x, y, static_cast<std::uint8_t>(std::max(button_ramp.first, under - 9)));
                }
            }
        }
    }
}

}  // namespace vx::bggen
