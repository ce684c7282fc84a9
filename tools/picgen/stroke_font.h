// The generator's lettering: a stroke font of capitals, digits and a few signs, drawn on a grid four
// units wide and six high (y down) with cut corners, the angular look of a 1990s demo logo. Text is laid
// out into stroke centre lines in picture coordinates; a stroke's thickness is chosen per use, so the
// same letters make hairline captions and fat logos. Effects (fills, outlines, bevels, glows) work on
// the signed distance to the strokes.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "canvas.h"

namespace vx::picgen {

struct Segment {
    Vec2 from, to;
};

struct TextStyle {
    float height = 24;      // cap height in picture pixels (the grid's six units)
    float weight = 0.5f;    // stroke half-width, in grid units
    float tracking = 1.6f;  // space between letters, in grid units, beyond the strokes' own width
    float slant = 0.0f;     // horizontal shift per unit of height (0.2: a forward italic)
};

// Laid-out text: its strokes and the box it covers, thickness included.
class Lettering {
public:
    // A glyph's strokes: a range of `segments` and the box around their centre lines, so a distance
    // query can pass over glyphs that are farther away than the nearest stroke found so far.
    struct Group {
        std::size_t begin, end;
        float left, top, right, bottom;
    };

    Lettering(std::vector<Segment> segments, std::vector<Group> groups, float radius);

    // Signed distance from `p` to the letters' edge: negative inside the strokes.
    float distance(Vec2 p) const;
    // The surface direction of the letters at `p` (unit, pointing away from the stroke centre lines).
    Vec2 outward(Vec2 p) const;

    float left() const { return left_; }
    float top() const { return top_; }
    float right() const { return right_; }
    float bottom() const { return bottom_; }
    float radius() const { return radius_; }

private:
    std::vector<Segment> segments_;
    std::vector<Group> groups_;
    float radius_;
    float left_, top_, right_, bottom_;
};

// The width `text` takes in `style`, from the left edge of its first stroke to the right edge of its last.
float text_width(std::string_view text, const TextStyle& style);
// Lays out `text` (capitals; lower case is drawn as capitals) with its cap line at `top_left.y`.
Lettering lay_out_text(std::string_view text, Vec2 top_left, const TextStyle& style);
// The same, centred horizontally on `top_centre.x`.
Lettering lay_out_centred(std::string_view text, Vec2 top_centre, const TextStyle& style);

// Calls `effect(position, signed distance, sample)` for every canvas sample within `margin` pixels of
// the letters' box; the effect decides what the distance means (fill, outline, glow, shadow).
void apply_to_lettering(Canvas& canvas, const Lettering& lettering, float margin,
                        const std::function<void(Vec2, float, Rgb&)>& effect);

// Plain coverage of the letters grown by `grow` pixels, in `colour`: captions, outlines, shadows.
void fill_lettering(Canvas& canvas, const Lettering& lettering, Rgb colour, float grow = 0.0f,
                    Vec2 offset = {}, float alpha = 1.0f);

}  // namespace vx::picgen
