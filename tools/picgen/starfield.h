// A night sky's stars: points of varied brightness and a faint tint, a few large ones with a halo.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace vx::picgen {

struct StarfieldStyle {
    int count = 400;
    float top = 0, bottom = 480;  // the band of the picture the stars fill
    float brightness = 1.0f;
    float halo_share = 0.03f;     // share of stars drawn large with a soft halo
};

void scatter_stars(Canvas& canvas, std::uint64_t seed, const StarfieldStyle& style);

}  // namespace vx::picgen
