// Smooth value noise and its fractal sum, from an integer hash of the lattice: no tables, no state.
#pragma once

#include <cstdint>

namespace vx::bggen {

// About 0..1, smooth (quintic interpolation between lattice values).
double value_noise(double x, double y, std::uint32_t seed);
// `octaves` layers, each of twice the frequency and `gain` times the weight; about 0..1.
double fbm(double x, double y, int octaves, std::uint32_t seed, double gain = 0.5);

}  // namespace vx::bggen
