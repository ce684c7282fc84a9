// A castle on a hill at nightfall: towers with slate roofs and pennants, lit windows, a moonlit wall,
// a path winding up the hill through dark trees, mist in the valley and a big moon over it all.
#include <cmath>
#include <vector>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "../rng.h"
#include "../shapes.h"
#include "../starfield.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr Vec2 moon{500, 96};
// y grows downwards. Walls and towers reach 4 pixels below this line, so their feet overlap the
// hill without a gap.
constexpr float ground_line = 262;  // where the castle stands

// Stays in 0..1 for negative input too: -0.25 gives 0.75.
float fract(float v) { return v - std::floor(v); }

// Stone masonry: courses of blocks with mortar lines, lit from the moon's side (the right).
Rgb stone(Vec2 p, float left, float right, bool round) {
    // Courses are 7 pixels high and blocks 12 wide, with every second course shifted by half a
    // block. At y = 10 course is 1.43, so the row is 1 and the offset 0.5.
    const float course = p.y / 7.0f;
    const float offset = std::fmod(std::floor(course), 2.0f) * 0.5f;
    const float bx = fract(p.x / 12.0f + offset), by = fract(course);
    const float mortar = (bx < 0.08f || by < 0.12f) ? 0.65f : 1.0f;
    // Hashing the block's column and row gives all its pixels one value, so a block is tinted as a
    // whole, by 0.85 to 1.1.
    const float block = lattice_hash(static_cast<int>(std::floor(p.x / 12.0f + offset)), static_cast<int>(std::floor(course)), 0, 81);
    const float across = (p.x - left) / (right - left);  // 0..1 over the face
    // Round towers brighten from left to right to look curved; flat walls get one even tone.
    const float lit = round ? smoothstep(0.1f, 0.95f, across) : 0.55f;
    const Rgb base = mix(hex(0x1C2236), hex(0x6E7898), lit);
    return base * (mortar * (0.85f + 0.25f * block));
}

// The glow goes first so that the pane covers its middle.
void draw_window(Canvas& canvas, Vec2 centre, float width, float height) {
    add_glow(canvas, centre, width * 3.0f, hex(0xFF9A30), 0.35f);
    std::vector<Vec2> arch;
    // Nine points trace the half circle from right to left; the two lower corners then continue
    // from left to right, so the outline does not cross itself.
    for (int i = 0; i <= 8; ++i) {
        const float a = pi * static_cast<float>(i) / 8.0f;
        arch.push_back({centre.x + std::cos(a) * width / 2, centre.y - height / 2 + width / 2 - std::sin(a) * width / 2});
    }
    arch.push_back({centre.x - width / 2, centre.y + height / 2});
    arch.push_back({centre.x + width / 2, centre.y + height / 2});
    fill_polygon(canvas, arch, [&](Vec2 p) { return mix(hex(0xFFE890), hex(0xFF9A30), (p.y - centre.y + height / 2) / height); });
}

void draw_battlements(Canvas& canvas, float left, float right, float top, bool round) {
    // Merlons are 5 pixels wide with gaps of 3. The bound skips a sliver at the right end, and the
    // min below trims the last merlon to the wall.
    for (float x = left; x < right - 1; x += 8.0f) {
        const float x1 = std::min(x + 5.0f, right);
        const Vec2 merlon[] = {{x, top - 6}, {x1, top - 6}, {x1, top + 1}, {x, top + 1}};
        // Passing the wall's own left and right continues its shading and masonry into the
        // merlons.
        fill_polygon(canvas, merlon, [&](Vec2 p) { return stone(p, left, right, round); });
    }
}

void draw_roof(Canvas& canvas, float left, float right, float base, float height) {
    // The eaves stand out 4 pixels on both sides; the shading across the cone counts them in.
    const Vec2 cone[] = {{left - 4, base}, {(left + right) / 2, base - height}, {right + 4, base}};
    fill_polygon(canvas, cone, [&](Vec2 p) {
        const float across = (p.x - left + 4) / (right - left + 8);
        const float shingle = fract(p.y / 5.0f) < 0.2f ? 0.7f : 1.0f;
        return mix(hex(0x301828), hex(0x9A4A5A), smoothstep(0.2f, 0.9f, across)) * shingle;
    });
    const Vec2 tip{(left + right) / 2, base - height};
    draw_line(canvas, tip, tip - Vec2{0, 16}, 1.2f, hex(0x202028));
    // Subtracting a negative x moves right, so the pennant flies 14 pixels to the right of its
    // pole.
    const Vec2 pennant[] = {tip - Vec2{0, 16}, tip - Vec2{-14, 12.5f}, tip - Vec2{0, 9}};
    fill_polygon(canvas, pennant, hex(0xD02838));
}

struct Tower {
    float left, right, top;
    float roof;  // cone height; 0: a flat top with battlements
};

void draw_tower(Canvas& canvas, const Tower& t) {
    const Vec2 body[] = {{t.left, t.top}, {t.right, t.top}, {t.right, ground_line + 4}, {t.left, ground_line + 4}};
    fill_polygon(canvas, body, [&](Vec2 p) { return stone(p, t.left, t.right, true); });
    if (t.roof > 0) draw_roof(canvas, t.left, t.right, t.top, t.roof);
    else draw_battlements(canvas, t.left, t.right, t.top, true);
}

float hill_height(float x) {
    // A larger y is lower ground. The crest lies near y = 258 at x = 330, and the slope drops by
    // 150 towards x = 0; noise adds a few pixels of roughness.
    return 258.0f + std::pow(std::fabs(x - 330.0f) / 330.0f, 1.6f) * 150.0f + 6.0f * gradient_noise({x * 0.02f, 0}, 82);
}

}  // namespace

// Paints from back to front, each shape covering what lies behind it, so the order of the steps is
// the depth of the scene. Fixed seeds give the same picture on every run.
art_kit::IndexedImage render_castle() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint([](Vec2 p) {
        static constexpr Rgb stops[] = {hex(0x060A24), hex(0x14204C), hex(0x2A4070), hex(0x6A6A88), hex(0xC8906A)};
        // The exponent holds the dark upper colours longer: halfway down, at y = 200, the ramp is
        // at 0.44 instead of 0.5.
        Rgb colour = ramp(stops, std::pow(clamp01(p.y / 400.0f), 1.2f));
        colour = colour + hex(0xB0C8FF) * (0.35f * std::exp(-length(p - moon) / 120.0f));
        // The noise runs slower in x than in y, which stretches clouds sideways; the two other
        // factors confine them to y between 60 and 300.
        const float cloud = smoothstep(0.1f, 0.5f, fbm(Vec2{p.x * 0.004f, p.y * 0.014f}, 6, 83)) *
                            smoothstep(60.0f, 160.0f, p.y) * (1.0f - smoothstep(220.0f, 300.0f, p.y));
        return mix(colour, mix(hex(0x283258), hex(0xA8B4D8), std::exp(-length(p - moon) / 220.0f)), cloud * 0.7f);
    });
    // Stars come before the moon so that its disc hides those behind it.
    scatter_stars(canvas, 84, {.count = 260, .top = 0, .bottom = 220, .brightness = 0.8f});
    fill_ellipse(canvas, moon, 38, 38, [](Vec2 p) {
        const float maria = fbm((p - moon) * 0.035f, 3, 85);
        return mix(hex(0xFFFCEC), hex(0xC8CCD0), smoothstep(-0.1f, 0.5f, maria) * 0.6f);
    });
    add_glow(canvas, moon, 80, hex(0x8098D0), 0.25f);

    // Far hills, then the castle's hill.
    std::vector<Vec2> far;
    for (float x = -2; x <= 642; x += 2) far.push_back({x, 330.0f - 40.0f * (fbm(Vec2{x * 0.006f, 2}, 4, 86) * 0.5f + 0.5f)});
    far.push_back({642, 482}), far.push_back({-2, 482});
    fill_polygon(canvas, far, [](Vec2 p) { return mix(hex(0x2A3458), hex(0x4A5070), clamp01((p.y - 290) / 80)); });
    // A band of haze centred on y = 345, strongest at 35 percent and down to about 13 percent 30
    // pixels away. Applied before the castle's hill is drawn, it veils only the sky and the far
    // hills.
    canvas.filter([](Vec2 p, Rgb c) { return mix(c, hex(0x8890A8), 0.35f * std::exp(-std::pow((p.y - 345) / 30.0f, 2.0f))); });

    std::vector<Vec2> hill;
    for (float x = -2; x <= 642; x += 2) hill.push_back({x, hill_height(x)});
    hill.push_back({642, 482}), hill.push_back({-2, 482});
    fill_polygon(canvas, hill, [](Vec2 p) {
        // Depth below the same curve that shapes the outline makes the light hug the crest; the
        // second factor fades it in towards the moon's side.
        const float rim = std::exp(-(p.y - hill_height(p.x)) / 6.0f) * smoothstep(300.0f, 500.0f, p.x);
        const float grass = fbm(p * 0.05f, 3, 87) * 0.5f + 0.5f;
        return mix(hex(0x0C1A1C), hex(0x1E3A34), grass * 0.7f) + hex(0x5A7098) * (rim * 0.5f);
    });

    // The path winding up to the gate.
    std::vector<Vec2> left_edge, right_edge;
    // t runs from the foreground, 0, to the gate, 1. The sway shrinks to nothing at the gate, and
    // the path narrows from 52 to 14 pixels.
    for (float t = 0; t <= 1.0f; t += 0.02f) {
        const float y = lerp(482, ground_line + 2, t);
        const float x = 330.0f + std::sin(t * 7.0f) * 120.0f * (1.0f - t);
        const float half = lerp(26, 7, t);
        left_edge.push_back({x - half, y});
        right_edge.push_back({x + half, y});
    }
    std::vector<Vec2> path(left_edge);
    // The right edge is appended backwards, so the outline goes up one side and down the other; in
    // forward order it would cross itself.
    path.insert(path.end(), right_edge.rbegin(), right_edge.rend());
    fill_polygon(canvas, path, [](Vec2 p) { return mix(hex(0x5A5058), hex(0x2A2430), clamp01((480 - p.y) / 220)); });

    // The castle: curtain wall, corner towers, the keep and its tall tower.
    const Vec2 wall[] = {{236, 206}, {428, 206}, {428, ground_line + 4}, {236, ground_line + 4}};
    fill_polygon(canvas, wall, [](Vec2 p) { return stone(p, 236, 428, false); });
    draw_battlements(canvas, 236, 428, 206, false);
    // The keep's foot sits on the wall's top edge at 206. It is drawn after the wall's battlements
    // and hides those in front of it.
    const Vec2 keep[] = {{292, 150}, {372, 150}, {372, 206}, {292, 206}};
    fill_polygon(canvas, keep, [](Vec2 p) { return stone(p, 292, 372, true); });
    draw_battlements(canvas, 292, 372, 150, true);
    draw_tower(canvas, {316, 348, 96, 54});
    draw_tower(canvas, {214, 248, 168, 44});
    draw_tower(canvas, {416, 450, 176, 40});
    draw_tower(canvas, {270, 290, 186, 0});
    draw_tower(canvas, {376, 396, 190, 0});
    // The gate, dark under its arch with a warm light inside.
    draw_window(canvas, {332, ground_line - 12}, 22, 30);
    // Darkens the lit arch but leaves 3 of its 22 pixels of width uncovered on each side, which
    // show as the warm rim.
    fill_rect(canvas, 324, ground_line - 20, 340, ground_line + 4, hex(0x1A0C08), 0.55f);
    // These windows come after all the masonry, which would otherwise paint over them.
    for (const Vec2 w : {Vec2{332, 120}, Vec2{231, 196}, Vec2{433, 204}, Vec2{310, 176}, Vec2{354, 176}, Vec2{231, 226},
                         Vec2{433, 232}})
        draw_window(canvas, w, 6, 11);

    // Trees on the slopes: dark rounded crowns, lit faintly from the moon's side.
    Rng rng(88);
    for (int i = 0; i < 46; ++i) {
        // All trees draw from one random sequence, so an added or removed draw changes every tree
        // after it.
        float x = rng.uniform(-10, 650);
        // Pushes trees out of the castle's zone, 200 to 460: x = 300 becomes 170 and x = 400
        // becomes 530.
        if (std::fabs(x - 330) < 130) x += x < 330 ? -130 : 130;
        const float y = hill_height(x) + rng.uniform(4, 60);
        // Trees lower in the picture count as nearer and grow: the factor is 0.6 at y = 250 and
        // 1.2 at y = 400.
        const float r = rng.uniform(9, 20) * (0.6f + (y - 250) / 250);
        fill_ellipse(canvas, {x, y}, r, r * 1.2f, [&](Vec2 p) {
            // Brightest towards the upper right. The crown's centre gives 0.5, squared to 0.25, so
            // most of the crown stays dark.
            const float lit = clamp01((p.x - x) / r * 0.5f + 0.5f - (p.y - y) / r * 0.3f);
            return mix(hex(0x06100E), hex(0x1E3C38), lit * lit);
        });
    }
    // Ground mist in front.
    canvas.filter([](Vec2 p, Rgb c) {
        // Begins at y = 380 and thickens downwards, with at most 45 percent mist. As the last step
        // it also covers the path and the trees.
        const float mist = smoothstep(380.0f, 480.0f, p.y) * (0.5f + 0.5f * fbm(Vec2{p.x * 0.01f, p.y * 0.04f}, 4, 89));
        return mix(c, hex(0x6A7490), mist * 0.45f);
    });
    // Averaging has to come before quantise, because the result holds palette indices, which
    // cannot be averaged.
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
