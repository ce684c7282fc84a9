// A typographic poster in the constructivist manner: "VX" and "44" cut huge into a warm paper ground,
// a red disc, black diagonal bars, overprinted colours where shapes cross, thin rules, small lines of
// type, and the grain of cheap print.
#include <cmath>

#include "../canvas.h"
#include "../lettering_effects.h"
#include "../noise.h"
#include "../quantise.h"
#include "../shapes.h"
#include "../stroke_font.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

const Rgb paper = hex(0xEFE4CC);
const Rgb ink = hex(0x1A1614);
const Rgb red = hex(0xD8321E);
const Rgb blue = hex(0x1E4E9A);

// Overprinting: inks multiply with what is under them, as on a press.
void overprint(Canvas& canvas, const Lettering& lettering, Rgb colour) {
    apply_to_lettering(canvas, lettering, 1, [&](Vec2, float d, Rgb& sample) {
        if (d <= 0) sample = sample * colour;
    });
}

}  // namespace

art_kit::IndexedImage render_poster() {
    Canvas canvas(picture_width, picture_height, 3, paper);
    // The red disc, top right, and the black bars crossing the sheet.
    fill_ellipse(canvas, {470, 150}, 128, 128, red);
    const Vec2 bar[] = {{-20, 330}, {660, 120}, {660, 160}, {-20, 370}};
    fill_polygon(canvas, bar, ink);
    const Vec2 thin_bar[] = {{-20, 392}, {660, 182}, {660, 190}, {-20, 400}};
    fill_polygon(canvas, thin_bar, ink);
    canvas.filter([](Vec2 p, Rgb c) {
        // Where the disc lies under the bar, the bar shows the red through: a dark wine colour.
        const bool on_disc = length(p - Vec2{470, 150}) < 128;
        return on_disc && c.r < 0.2f ? hex(0x4A0E0C) : c;
    });

    // "VX" huge in blue, "44" in red, both overprinted, the bars showing through them.
    const Lettering vx = lay_out_text("VX", {34, 70}, {.height = 250, .weight = 0.75f, .tracking = 1.0f});
    overprint(canvas, vx, mix(blue, Rgb{1, 1, 1}, 0.05f));
    const Lettering number = lay_out_text("44", {330, 262}, {.height = 150, .weight = 0.75f, .tracking = 1.2f});
    overprint(canvas, number, mix(red, Rgb{1, 1, 1}, 0.1f));

    // Rules and small type.
    fill_rect(canvas, 34, 36, 606, 38, ink);
    fill_rect(canvas, 34, 446, 606, 448, ink);
    fill_lettering(canvas, lay_out_text("VORTAMELLIX", {34, 16}, {.height = 13, .weight = 0.6f, .tracking = 2.4f}), ink);
    fill_lettering(canvas, lay_out_text("LEMEZMAGAZIN", {384, 16}, {.height = 13, .weight = 0.6f, .tracking = 2.4f}), ink);
    fill_lettering(canvas, lay_out_text("SZAM 44", {34, 458}, {.height = 11, .weight = 0.55f, .tracking = 2.0f}), ink);
    fill_lettering(canvas, lay_out_text("CIKKEK - KEPEK - ZENE", {340, 458}, {.height = 11, .weight = 0.55f, .tracking = 1.6f}),
                   ink);
    for (int i = 0; i < 9; ++i) fill_ellipse(canvas, {52.0f + 14.0f * static_cast<float>(i), 420}, 4, 4, i % 3 == 0 ? red : ink);

    // Paper grain and uneven ink.
    canvas.filter([](Vec2 p, Rgb c) {
        const float grain = fbm(p * 0.9f, 2, 111) * 0.04f + fbm(p * 0.02f, 3, 112) * 0.05f;
        return clamped(c * (1.0f + grain));
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
