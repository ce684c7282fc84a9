// The panel the text stands on: a bevelled frame (lit above and left, shaded below and right) that
// casts a soft shadow on the sky, its flat interior, and the magazine's logo raised out of it in a
// tone just darker than the panel, so that text over it stays easy to read.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "painting.h"
#include "palette.h"

namespace vx::bggen {

namespace {

constexpr int panel_left = 8, panel_top = 68, panel_right = 630, panel_bottom = 402;
constexpr int logo_left = 82, logo_top = 120, logo_right = 548, logo_bottom = 351;

void paint_shadow(Canvas& canvas) {
    // Six pixels to the right and below, darker towards the panel.
    for (int y = panel_top + 6; y <= panel_bottom + 6; ++y) {
        for (int x = panel_left + 6; x <= panel_right + 6; ++x) {
            if (x <= panel_right && y <= panel_bottom) continue;
            const int depth = std::max(x - panel_right, y - panel_bottom);  // 1..6
            const int steps = 18 - 2 * depth;
            const int under = canvas.at(x, y);
            if (under >= sky_ramp.first && under < sky_ramp.first + sky_ramp.size) {
                canvas.at(x, y) = static_cast<std::uint8_t>(std::max(sky_ramp.first, under - steps));
            }
        }
    }
}

void paint_frame(Canvas& canvas) {
    canvas.fill(panel_left, panel_top, panel_right, panel_top + 2, panel_light);
    canvas.fill(panel_left, panel_top, panel_left + 2, panel_bottom, panel_light);
    canvas.fill(panel_left, panel_bottom - 2, panel_right, panel_bottom, panel_dark);
    canvas.fill(panel_right - 2, panel_top, panel_right, panel_bottom, panel_dark);
    // Mitred corners where a lit side meets a shaded one.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            canvas.at(panel_right - 2 + i, panel_top + j) = i + j < 2 ? panel_light : panel_dark;
            canvas.at(panel_left + i, panel_bottom - 2 + j) = i + j < 2 ? panel_light : panel_dark;
        }
    }
    canvas.fill(panel_left + 3, panel_top + 3, panel_right - 3, panel_bottom - 3, panel);
}

// A font glyph as a smooth field: each set pixel a Gaussian, so that the blocky glyph becomes a
// rounded letterform when the field is cut at one half. (u, v) in glyph pixels.
double glyph_field(const fontgen::FontTable& font, int code, double u, double v) {
    constexpr int first_row = 2, rows = 10;  // the capitals' rows
    constexpr double sigma = 0.58;
    constexpr double norm = 2 * 3.14159265 * sigma * sigma;
    double sum = 0;
    const int cu = static_cast<int>(std::floor(u)), cv = static_cast<int>(std::floor(v));
    for (int j = cv - 2; j <= cv + 2; ++j) {
        if (j < 0 || j >= rows) continue;
        const std::uint8_t bits = font[static_cast<std::size_t>(code * 16 + first_row + j)];
        for (int i = cu - 2; i <= cu + 2; ++i) {
            if (i < 0 || i >= 8 || !(bits & (0x80 >> i))) continue;
            const double du = u - (i + 0.5), dv = v - (j + 0.5);
            sum += std::exp(-(du * du + dv * dv) / (2 * sigma * sigma));
        }
    }
    return sum / norm;
}

// The logo leans forward: a point at height y above the logo's foot moves right by y * slant.
constexpr double slant = 0.12;
constexpr double upright_width = logo_right + 1 - logo_left - slant * (logo_bottom + 1 - logo_top);

struct LogoGlyph {
    int code;
    double left, top;  // upright position of the glyph's top-left (font row 2)
    double scale_x, scale_y;
};

// MELLIX fills the width left of the big 44; VORTA is centred above it.
std::vector<LogoGlyph> logo_letters() {
    constexpr double text_width = upright_width - 2 * 52.0 - 12.0 - 14.0;
    constexpr double sx = text_width / 47.0;  // six letters of 7 columns, gaps of 1
    constexpr double line_gap = 12.0;
    constexpr double sy = (logo_bottom + 1 - logo_top - line_gap) / 20.0;
    std::vector<LogoGlyph> glyphs;
    auto line = [&](std::string_view text, double left, double top) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            glyphs.push_back({static_cast<unsigned char>(text[i]), left + i * 8 * sx, top, sx, sy});
        }
    };
    line("VORTA", logo_left + (text_width - 39 * sx) / 2, logo_top);
    line("MELLIX", logo_left, logo_top + 10 * sy + line_gap);
    return glyphs;
}

// The issue number as two figures of a seven-segment display, segments with pointed ends.
bool in_issue_number(double x, double y) {
    constexpr double digit_width = 52, thickness = 15, gap = 1.5;
    constexpr double height = logo_bottom + 1 - logo_top;
    const double first_left = logo_left + upright_width - 2 * digit_width - 12;
    for (int digit = 0; digit < 2; ++digit) {
        const double u = x - (first_left + digit * (digit_width + 12)), v = y - logo_top;
        if (u < 0 || u > digit_width) continue;
        auto horizontal = [&](double centre) {
            return std::abs(v - centre) + std::max(0.0, std::abs(u - digit_width / 2) - (digit_width / 2 - thickness / 2 - gap)) <= thickness / 2;
        };
        auto vertical = [&](double centre, double from, double to) {
            const double middle = (from + to) / 2, half = (to - from) / 2;
            return std::abs(u - centre) + std::max(0.0, std::abs(v - middle) - (half - thickness / 2 - gap)) <= thickness / 2;
        };
        const double mid = height / 2;
        const bool f = vertical(thickness / 2, 0, mid);
        const bool b = vertical(digit_width - thickness / 2, 0, mid);
        const bool c = vertical(digit_width - thickness / 2, mid, height);
        const bool g = horizontal(mid);
        if (f || b || c || g) return true;
    }
    return false;
}

void paint_logo(Canvas& canvas, const fontgen::FontTable& font) {
    const auto glyphs = logo_letters();
    constexpr int margin = 4;
    const int w = logo_right - logo_left + 1 + 2 * margin, h = logo_bottom - logo_top + 1 + 2 * margin;
    std::vector<bool> in(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double py = logo_top - margin + y + 0.5;
            const double px = logo_left - margin + x + 0.5 - slant * (logo_bottom + 1 - py);
            double field = 0;
            for (const auto& g : glyphs) {
                const double u = (px - g.left) / g.scale_x, v = (py - g.top) / g.scale_y;
                if (u < -1 || u > 9 || v < -1 || v > 11) continue;
                field = std::max(field, glyph_field(font, g.code, u, v));
            }
            in[static_cast<std::size_t>(y * w + x)] = field > 0.5 || in_issue_number(px, py);
        }
    }
    auto inside = [&](int x, int y) {
        const int lx = x - logo_left + margin, ly = y - logo_top + margin;
        return lx >= 0 && lx < w && ly >= 0 && ly < h && in[static_cast<std::size_t>(ly * w + lx)];
    };
    for (int y = logo_top - margin; y <= logo_bottom + margin; ++y) {
        for (int x = logo_left - margin; x <= logo_right + margin; ++x) {
            if (inside(x, y)) {
                if (!inside(x - 1, y - 1)) {
                    canvas.at(x, y) = logo_lit;  // the raised edge facing the light
                } else if (!inside(x + 1, y + 1) || !inside(x + 2, y + 2)) {
                    canvas.at(x, y) = logo_deep;  // the edge turned away from it
                } else {
                    canvas.at(x, y) = logo;
                }
            } else if (inside(x - 2, y - 2) || inside(x - 3, y - 3)) {
                canvas.at(x, y) = logo_shade;  // the letters' shadow on the panel
            }
        }
    }
}

}  // namespace

void paint_panel(Canvas& canvas, const fontgen::FontTable& font) {
    paint_shadow(canvas);
    paint_frame(canvas);
    paint_logo(canvas, font);
}

}  // namespace vx::bggen
