/*
 * Draws each star from one seeded random sequence, as a glow with a small disc on top for halo
 * stars.
 */
#include "starfield.h"

#include <cmath>

#include "rng.h"
#include "shapes.h"

namespace vx::picgen {

void scatter_stars(Canvas& canvas, std::uint64_t seed, const StarfieldStyle& style) {
    Rng rng(seed);
    for (int i = 0; i < style.count; ++i) {
        // Every star takes five draws whichever way it is drawn, so changing halo_share leaves
        // positions alone.
        const Vec2 at{rng.uniform(0, static_cast<float>(canvas.width())), rng.uniform(style.top, style.bottom)};
        // Many faint stars, few bright ones.
        const float magnitude = std::pow(rng.uniform(), 3.0f) * style.brightness;
        const float warmth = rng.uniform(-1, 1);
        const Rgb tint{1.0f + 0.15f * warmth, 0.95f, 1.0f - 0.2f * warmth};
        if (rng.uniform() < style.halo_share) {
            add_glow(canvas, at, 6.0f + 6.0f * magnitude, tint, 0.35f + 0.5f * magnitude);
            fill_ellipse(canvas, at, 0.9f, 0.9f, clamped(tint * 1.2f));
        } else {
            add_glow(canvas, at, 1.2f + 1.4f * magnitude, tint, 0.25f + 0.9f * magnitude);
        }
    }
}

}  // namespace vx::picgen
