/*
 * Turns text into line segments and measures how far any point is from the edge of the strokes.
 * Layout looks up each character, parses its strokes and places them in picture coordinates; the
 * resulting Lettering keeps the segments, one bounding box per inked glyph and a common stroke
 * radius. Painting needs only the distance: apply_to_lettering offers each sample near the text to
 * an effect, and fill_lettering is one such effect.
 */
#include "stroke_font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace vx::picgen {
namespace {

// Each glyph: its character, its width in grid units and its strokes. A stroke is a polyline of
// "x,y" points separated by blanks; strokes are separated by ';'. A one-point stroke is a dot.
struct GlyphSource {
    char character;
    // Measured between stroke centre lines; the thickness of the stroke is added in advance().
    float width;
    const char* strokes;
};

// Rows run downwards from 0 at the top to 6 at the baseline, and the comma reaches 7. Letters are
// listed as capitals only, because glyph_for converts its argument. Glyphs of width 0, such as
// 'I', still take up room through their stroke thickness.
constexpr std::array glyph_sources = {
    GlyphSource{'A', 4, "0,6 0,1.5 1.5,0 2.5,0 4,1.5 4,6; 0,3.5 4,3.5"},
    GlyphSource{'B', 4, "0,3 3,3 4,4 4,5 3,6 0,6 0,0 3,0 4,1 4,2 3,3"},
    GlyphSource{'C', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5"},
    GlyphSource{'D', 4, "0,0 3,0 4,1 4,5 3,6 0,6 0,0"},
    GlyphSource{'E', 4, "4,0 0,0 0,6 4,6; 0,3 3,3"},
    GlyphSource{'F', 4, "4,0 0,0 0,6; 0,3 3,3"},
    GlyphSource{'G', 4, "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.2,3.2"},
    GlyphSource{'H', 4, "0,0 0,6; 4,0 4,6; 0,3 4,3"},
    GlyphSource{'I', 0, "0,0 0,6"},
    GlyphSource{'J', 4, "4,0 4,5 3,6 1,6 0,5"},
    GlyphSource{'K', 4, "0,0 0,6; 4,0 1,3 0,3; 1,3 4,6"},
    GlyphSource{'L', 4, "0,0 0,6 4,6"},
    GlyphSource{'M', 5, "0,6 0,0 2.5,3 5,0 5,6"},
    GlyphSource{'N', 4, "0,6 0,0 4,6 4,0"},
    GlyphSource{'O', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0"},
    GlyphSource{'P', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},
    GlyphSource{'Q', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0; 2.5,4.5 4,6"},
    GlyphSource{'R', 4, "0,6 0,0 3,0 4,1 4,2 3,3 0,3; 2,3 4,6"},
    GlyphSource{'S', 4, "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5"},
    GlyphSource{'T', 4, "0,0 4,0; 2,0 2,6"},
    GlyphSource{'U', 4, "0,0 0,5 1,6 3,6 4,5 4,0"},
    GlyphSource{'V', 4, "0,0 2,6 4,0"},
    GlyphSource{'W', 5, "0,0 1.25,6 2.5,2 3.75,6 5,0"},
    GlyphSource{'X', 4, "0,0 4,6; 4,0 0,6"},
    GlyphSource{'Y', 4, "0,0 2,3 4,0; 2,3 2,6"},
    GlyphSource{'Z', 4, "0,0 4,0 0,6 4,6"},
    GlyphSource{'0', 4, "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0; 3.2,1.6 0.8,4.4"},
    GlyphSource{'1', 1.5f, "0,1 1.5,0 1.5,6"},
    GlyphSource{'2', 4, "0,1 1,0 3,0 4,1 4,2 0,6 4,6"},
    GlyphSource{'3', 4, "0,1 1,0 3,0 4,1 4,2 3,3 1.5,3; 3,3 4,4 4,5 3,6 1,6 0,5"},
    GlyphSource{'4', 4, "3,6 3,0 0,4 4,4"},
    GlyphSource{'5', 4, "4,0 0,0 0,3 3,3 4,4 4,5 3,6 0,6"},
    GlyphSource{'6', 4, "4,0 1,0 0,1 0,5 1,6 3,6 4,5 4,4 3,3 0,3"},
    GlyphSource{'7', 4, "0,0 4,0 1.5,6"},
    GlyphSource{'8', 4, "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3"},
    GlyphSource{'9', 4, "4,3 1,3 0,2 0,1 1,0 3,0 4,1 4,5 3,6 0,6"},
    GlyphSource{'#', 4, "1.5,0 1,6; 3.5,0 3,6; 0,2 4,2; 0,4 4,4"},
    GlyphSource{'.', 0, "0,6"},
    GlyphSource{',', 0.5f, "0.5,6 0,7"},
    GlyphSource{':', 0, "0,2; 0,5"},
    GlyphSource{'!', 0, "0,0 0,4; 0,6"},
    GlyphSource{'\'', 0, "0,0 0,1.5"},
    GlyphSource{'-', 3, "0,3 3,3"},
    GlyphSource{'/', 3, "0,6 3,0"},
    GlyphSource{'&', 4, "4,6 0.5,2 0.5,1 1.5,0 2.5,0 3.5,1 3.5,2 0,4 0,5 1,6 2.5,6 4,4"},
    GlyphSource{' ', 2, ""},
};

const GlyphSource& glyph_for(char c) {
    // toupper is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char first.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const GlyphSource& glyph : glyph_sources)
        if (glyph.character == upper) return glyph;
    throw std::invalid_argument(std::string("stroke font has no glyph for '") + c + "'");
}

// The strokes of one glyph as polylines of grid points.
std::vector<std::vector<Vec2>> parse_strokes(const char* text) {
    // One stroke is open from the start, so that the first point has somewhere to go.
    std::vector<std::vector<Vec2>> strokes(1);
    const std::string source(text);
    std::size_t at = 0;
    while (at < source.size()) {
        const char c = source[at];
        if (c == ' ') {
            ++at;
        } else if (c == ';') {
            strokes.emplace_back();
            ++at;
        } else {
            std::size_t used = 0;
            const float x = std::stof(source.substr(at), &used);
            // stof reports how many characters it read: for "1.5,0" that is 3, and one more skips
            // to the y value. The comma must therefore follow x directly.
            at += used + 1;  // the comma
            const float y = std::stof(source.substr(at), &used);
            at += used;
            strokes.back().push_back({x, y});
        }
    }
    // The blank's empty text leaves the opening stroke without points; dropping it gives a glyph
    // with no strokes.
    if (strokes.back().empty()) strokes.pop_back();
    return strokes;
}

// `weight` is half the stroke's thickness in grid units, so twice that leaves `tracking` as the
// gap between upright neighbours. With weight 0.5 and tracking 1, 'I' advances by 2 units and 'A'
// by 6.
float advance(const GlyphSource& glyph, const TextStyle& style) {
    return glyph.width + 2.0f * style.weight + style.tracking;
}

}  // namespace

Lettering::Lettering(std::vector<Segment> segments, std::vector<Group> groups, float radius)
    : segments_(std::move(segments)), groups_(std::move(groups)), radius_(radius) {
    // Starts inside out so that the first segment sets all four bounds. End points are enough,
    // since a segment never leaves the box around its ends.
    left_ = top_ = std::numeric_limits<float>::max();
    right_ = bottom_ = std::numeric_limits<float>::lowest();
    for (const Segment& s : segments_) {
        left_ = std::min({left_, s.from.x - radius_, s.to.x - radius_});
        right_ = std::max({right_, s.from.x + radius_, s.to.x + radius_});
        top_ = std::min({top_, s.from.y - radius_, s.to.y - radius_});
        bottom_ = std::max({bottom_, s.from.y + radius_, s.to.y + radius_});
    }
}

// Negative inside a stroke, zero on its edge and positive outside. The search compares squared
// distances to centre lines and takes one root at the end.
float Lettering::distance(Vec2 p) const {
    float nearest = std::numeric_limits<float>::max();
    for (const Group& group : groups_) {
        // Distance to the glyph's box along each axis, zero within its extent. The boxes leave out
        // the stroke radius, as `nearest` does, so a box no closer than the best result cannot
        // improve it and is skipped.
        const float bx = std::max({group.left - p.x, 0.0f, p.x - group.right});
        const float by = std::max({group.top - p.y, 0.0f, p.y - group.bottom});
        if (bx * bx + by * by >= nearest) continue;
        for (std::size_t i = group.begin; i < group.end; ++i) {
            const Segment& s = segments_[i];
            const Vec2 d = s.to - s.from, q = p - s.from;
            // A dot has equal ends, so d is zero; the lower limit on the divisor then gives t = 0
            // instead of NaN.
            const float t = std::clamp(dot(q, d) / std::max(dot(d, d), 1e-9f), 0.0f, 1.0f);
            const Vec2 off = q - d * t;
            nearest = std::min(nearest, dot(off, off));
        }
    }
    return std::sqrt(nearest) - radius_;
}

// Estimates the gradient of the distance from points 0.35 pixels to either side, at the cost of
// four distance calls. Returns a unit vector, or zero where the differences cancel out, as in the
// middle of a straight stroke.
Vec2 Lettering::outward(Vec2 p) const {
    const float e = 0.35f;
    const Vec2 g{distance(p + Vec2{e, 0}) - distance(p - Vec2{e, 0}),
                 distance(p + Vec2{0, e}) - distance(p - Vec2{0, e})};
    const float len = length(g);
    return len > 1e-6f ? g * (1.0f / len) : Vec2{0, 0};
}

float text_width(std::string_view text, const TextStyle& style) {
    if (text.empty()) return 0;
    float units = 0;
    for (char c : text) units += advance(glyph_for(c), style);
    // With height 60, weight 0.5 and tracking 1, "II" takes 2 + 2 - 1 = 3 units, or 30 pixels.
    // Slant is not counted.
    units -= style.tracking;  // none after the last letter
    return units * style.height / 6.0f;
}

Lettering lay_out_text(std::string_view text, Vec2 top_left, const TextStyle& style) {
    const float unit = style.height / 6.0f;
    std::vector<Segment> segments;
    std::vector<Lettering::Group> groups;
    float pen = style.weight;  // the first stroke's left edge sits at top_left.x
    for (char c : text) {
        const GlyphSource& glyph = glyph_for(c);
        const std::size_t first = segments.size();
        for (const auto& stroke : parse_strokes(glyph.strokes)) {
            auto place = [&](Vec2 g) {
                // Slant shifts a point by its height above the baseline: row 6 stays put, and at
                // slant 0.2 row 0 moves right by 1.2 units. Vertically, top_left.y is the centre
                // line of the top row, so strokes reach half their thickness above it.
                return Vec2{top_left.x + (pen + g.x + (6.0f - g.y) * style.slant) * unit, top_left.y + g.y * unit};
            };
            // A dot becomes a segment of no length, which the distance turns into a disc. The loop
            // below adds nothing for a single point.
            if (stroke.size() == 1) segments.push_back({place(stroke[0]), place(stroke[0])});
            for (std::size_t i = 0; i + 1 < stroke.size(); ++i)
                segments.push_back({place(stroke[i]), place(stroke[i + 1])});
        }
        // A blank adds no segments and gets no group, as its box would stay inside out; it still
        // moves the pen.
        if (segments.size() > first) {
            Lettering::Group group{first, segments.size(), std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                   std::numeric_limits<float>::lowest()};
            for (std::size_t i = first; i < segments.size(); ++i)
                for (const Vec2 end : {segments[i].from, segments[i].to}) {
                    group.left = std::min(group.left, end.x), group.right = std::max(group.right, end.x);
                    group.top = std::min(group.top, end.y), group.bottom = std::max(group.bottom, end.y);
                }
            groups.push_back(group);
        }
        pen += advance(glyph, style);
    }
    return Lettering(std::move(segments), std::move(groups), style.weight * unit);
}

Lettering lay_out_centred(std::string_view text, Vec2 top_centre, const TextStyle& style) {
    // Since text_width leaves out slant, slanted text is centred by its upright width.
    return lay_out_text(text, {top_centre.x - text_width(text, style) * 0.5f, top_centre.y}, style);
}

// `effect` receives the sample by reference and may change it. An effect that reaches further than
// `margin` from the lettering's bounds is cut off there.
void apply_to_lettering(Canvas& canvas, const Lettering& lettering, float margin,
                        const std::function<void(Vec2, float, Rgb&)>& effect) {
    const float s = static_cast<float>(canvas.scale());
    const int x0 = std::max(0, static_cast<int>((lettering.left() - margin) * s));
    const int x1 = std::min(canvas.sample_width() - 1, static_cast<int>((lettering.right() + margin) * s) + 1);
    const int y0 = std::max(0, static_cast<int>((lettering.top() - margin) * s));
    const int y1 = std::min(canvas.sample_height() - 1, static_cast<int>((lettering.bottom() + margin) * s) + 1);
    for (int sy = y0; sy <= y1; ++sy)
        for (int sx = x0; sx <= x1; ++sx) {
            const Vec2 p = canvas.position(sx, sy);
            effect(p, lettering.distance(p), canvas.sample(sx, sy));
        }
}

void fill_lettering(Canvas& canvas, const Lettering& lettering, Rgb colour, float grow, Vec2 offset, float alpha) {
    // The margin covers the growth and the shift in either direction, plus one pixel to spare.
    apply_to_lettering(canvas, lettering, grow + std::max(std::fabs(offset.x), std::fabs(offset.y)) + 1,
                       [&](Vec2 p, float, Rgb& sample) {
                           // The distance passed in belongs to the unshifted text, so it is
                           // measured again at p - offset, which moves the letters by +offset. A
                           // positive `grow` thickens the strokes and a negative one thins them.
                           if (lettering.distance(p - offset) <= grow) sample = mix(sample, colour, alpha);
                       });
}

}  // namespace vx::picgen
