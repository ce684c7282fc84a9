// The fade of lattice noise between two lattice points: 6t^5 - 15t^4 + 10t^3, whose first and second
// derivatives vanish at 0 and 1, so the noise has no creases at the lattice lines. In the precision of
// its caller (the background is painted in double, the pictures in float).
#pragma once

namespace vx::art_kit {

template <typename Real>
constexpr Real quintic_fade(Real t) {
    return t * t * t * (t * (t * Real(6) - Real(15)) + Real(10));
}

}  // namespace vx::art_kit
