/*
 * Blends hashed values from the four lattice corners around a point and sums such layers at rising
 * frequencies; neighbouring cells hash their shared corners alike, so the surface stays continuous
 * across cell borders.
 */
#include "noise.h"

#include <cmath>

#include "noise_fade.h"

namespace vx::bggen {

namespace {

double lattice(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

double fade(double t) { return art_kit::quintic_fade(t); }

}  // namespace

double value_noise(double x, double y, std::uint32_t seed) {
    // floor, unlike a plain cast, keeps the fraction in 0..1 for negative input: x = -0.25 gives
    // cell -1 and fraction 0.75.
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double u = fade(x - fx), v = fade(y - fy);
    const double top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * u;
    const double bottom = lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * u;
    return top + (bottom - top) * v;
}

double fbm(double x, double y, int octaves, std::uint32_t seed, double gain) {
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * value_noise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
        total += weight;
        weight *= gain;
        x *= 2.03;
        y *= 2.03;
    }
    // Three octaves at gain 0.5 weigh 1 + 0.5 + 0.25 = 1.75. octaves must be at least 1, or this
    // is 0 / 0.
    return sum / total;
}

}  // namespace vx::bggen
