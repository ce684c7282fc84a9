// The look of a demo logo, applied to laid-out lettering: a face filled with a vertical metal gradient
// and bevelled edges, a dark outline, a solid extrusion running back and down, and a soft glow behind.
#pragma once

#include <vector>

#include "stroke_font.h"

namespace vx::picgen {

struct LogoStyle {
    std::vector<Rgb> face;           // gradient stops down the face, top to bottom of the lettering
    float bevel = 3.0f;              // width of the lit and shaded edge, in pixels
    Vec2 light = {-0.6f, -0.8f};     // direction the bevel light comes from (unit)
    float bevel_strength = 0.45f;
    Rgb outline = hex(0x080818);
    float outline_width = 2.0f;
    Vec2 extrusion = {0, 0};         // offset of the back face; {0,0}: flat lettering
    Rgb extrusion_near = hex(0x303050), extrusion_far = hex(0x101020);
    Rgb glow = {};
    float glow_radius = 0.0f;        // 0: no glow
    float glow_strength = 0.0f;
};

void draw_logo(Canvas& canvas, const Lettering& lettering, const LogoStyle& style);

// A star-shaped glint: a bright core with thin horizontal and vertical rays, for chrome highlights.
void add_glint(Canvas& canvas, Vec2 centre, float size, Rgb colour);

}  // namespace vx::picgen
