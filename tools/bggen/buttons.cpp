// The button bar: seven rounded steel buttons standing on the clouds, each with a 3-pixel outline in
// colour 1 and a gold emblem: left, right and up arrows, headphones, a floppy disk, the word DOS and
// the wide credits button; and the artist's small signature in the corner.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "painting.h"
#include "palette.h"
#include "shapes.h"

namespace vx::bggen {

namespace {

constexpr int bar_top = 430, bar_bottom = 470;

struct Button {
    int left, right;
};
constexpr std::array<Button, 7> buttons = {{{20, 60}, {80, 120}, {140, 180}, {226, 266}, {280, 320}, {334, 420}, {439, 623}}};

void paint_button_body(Canvas& canvas, const Button& b) {
    const double cx = (b.left + b.right + 1) / 2.0, cy = (bar_top + bar_bottom + 1) / 2.0;
    const double hw = (b.right - b.left + 1) / 2.0, hh = (bar_bottom - bar_top + 1) / 2.0;
    constexpr double radius = 6;
    for (int y = bar_top; y <= bar_bottom; ++y) {
        for (int x = b.left; x <= b.right; ++x) {
            const double d = rounded_rect_distance(x + 0.5, y + 0.5, cx, cy, hw, hh, radius);
            if (d > 0) continue;
            if (d > -3) {
                canvas.at(x, y) = outline;
                continue;
            }
            // The face: light at the top, darker at the foot, with a bevel just inside the outline.
            double t = 0.78 - 0.50 * (y - bar_top - 3) / double(bar_bottom - bar_top - 6);
            if (d > -5) {
                const double towards_light = -(x + 0.5 - cx) / hw - (y + 0.5 - cy) / hh;
                t += towards_light > 0 ? 0.22 : -0.22;
            }
            canvas.at(x, y) = button_ramp.dithered(t, x, y);
        }
    }
}

using Point = std::pair<double, double>;

Shape arrow(double cx, double cy, int direction_x, int direction_y) {
    // An arrow pointing right in its own frame, turned to (direction_x, direction_y).
    std::vector<Point> corners = {{13, 0}, {0, -12}, {0, -5}, {-13, -5}, {-13, 5}, {0, 5}, {0, 12}};
    for (auto& [u, v] : corners) {
        const double x = u * direction_x - v * direction_y, y = u * direction_y + v * direction_x;
        u = cx + x;
        v = cy + y;
    }
    return [corners](double x, double y) { return inside_polygon(x, y, corners); };
}

Shape headphones(double cx, double cy) {
    return [cx, cy](double x, double y) {
        const double dx = x - cx, dy = y - (cy + 2);
        const double r = std::hypot(dx, dy);
        const bool band = r >= 10.5 && r <= 14 && dy <= 1;
        const bool left_cup = rounded_rect_distance(x, y, cx - 11.5, cy + 6, 4, 7, 2.5) <= 0;
        const bool right_cup = rounded_rect_distance(x, y, cx + 11.5, cy + 6, 4, 7, 2.5) <= 0;
        const bool pads = std::abs(dx) >= 5.5 && std::abs(dx) <= 8 && std::abs(y - (cy + 6)) <= 4.5;
        return band || left_cup || right_cup || pads;
    };
}

Shape floppy_disk(double cx, double cy) {
    return [cx, cy](double x, double y) {
        const double u = x - cx, v = y - cy;
        if (std::abs(u) > 13 || std::abs(v) > 13) return false;
        if (u + (-v) > 20) return false;                                            // the cut corner
        if (u >= -6 && u <= 6 && v >= -13 && v <= -5 && !(u >= 1.5 && u <= 4.5 && v >= -11 && v <= -7)) return false;  // shutter with its window
        if (u >= -8.5 && u <= 8.5 && v >= 1 && v <= 13) return (v >= 4.5 && v <= 5.5) || (v >= 8 && v <= 9);  // label lines
        return true;
    };
}

Shape lettering_shape(const Lettering& letters, double left, double top, int scale) {
    return [letters, left, top, scale](double x, double y) {
        const int c = static_cast<int>(std::floor((x - left) / scale));
        const int r = static_cast<int>(std::floor((y - top) / scale));
        return r >= 0 && r < letters.rows() && c >= 0 && c < letters.columns() && letters.bits[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
}

void paint_lettered(Canvas& canvas, const fontgen::FontTable& font, const Button& b, std::string_view text) {
    const Lettering letters = make_lettering(font, text);
    constexpr int scale = 2;
    const int w = letters.columns() * scale;
    const double left = std::floor((b.left + b.right + 1 - w) / 2.0);
    // Capitals centred on the button; accents rise above them.
    const double top = std::floor((bar_top + bar_bottom + 1) / 2.0 - 4 * scale - 10 * scale / 2.0);
    paint_emblem(canvas, lettering_shape(letters, left, top, scale), b.left + 3, bar_top + 3, b.right - 3, bar_bottom - 3);
}

// The signature, one pixel a character: "VX-ART" in a 6x7 hand.
constexpr std::array<std::string_view, 7> signature = {
    "#...#.#...#.........###..####..#####",
    "#...#..#.#.........#...#.#...#...#..",
    ".#.#....#..........#...#.#...#...#..",
    ".#.#....#...#####..#####.####....#..",
    "..#....#.#.........#...#.#..#....#..",
    "..#...#...#........#...#.#...#...#..",
    "..#...#...#........#...#.#...#...#..",
};

void paint_signature(Canvas& canvas) {
    constexpr int left = 626 - 36 + 1, top = 472;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 36; ++c)
            if (signature[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') canvas.at(left + c, top + r) = outline;
}

}  // namespace

void paint_buttons(Canvas& canvas, const fontgen::FontTable& font) {
    for (const auto& b : buttons) paint_button_body(canvas, b);
    auto centre = [](const Button& b) { return std::pair{(b.left + b.right + 1) / 2.0, (bar_top + bar_bottom + 1) / 2.0}; };
    auto emblem = [&](const Button& b, const Shape& shape) { paint_emblem(canvas, shape, b.left + 3, bar_top + 3, b.right - 3, bar_bottom - 3); };
    {
        auto [x, y] = centre(buttons[0]);
        emblem(buttons[0], arrow(x, y, -1, 0));
    }
    {
        auto [x, y] = centre(buttons[1]);
        emblem(buttons[1], arrow(x, y, 1, 0));
    }
    {
        auto [x, y] = centre(buttons[2]);
        emblem(buttons[2], arrow(x, y, 0, -1));
    }
    {
        auto [x, y] = centre(buttons[3]);
        emblem(buttons[3], headphones(x, y));
    }
    {
        auto [x, y] = centre(buttons[4]);
        emblem(buttons[4], floppy_disk(x, y));
    }
    paint_lettered(canvas, font, buttons[5], "DOS");
    // KÉSZÍTŐK: É is in the font (0x90's capital without its accent is E); Í and Ő get their marks here.
    paint_lettered(canvas, font, buttons[6], "KE'SZI'TO\"K");
    paint_signature(canvas);
}

}  // namespace vx::bggen
