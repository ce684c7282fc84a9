// Lattice noise built on an integer hash of the lattice point and a seed: no tables, no state.
#pragma once

#include <cstdint>

#include "vec.h"

namespace vx::picgen {

// A well-mixed hash of a lattice point, uniform in [0, 1).
float lattice_hash(int x, int y, int z, std::uint32_t seed);

// Gradient noise in two dimensions, about -1..1, smooth (quintic fade).
float gradient_noise(Vec2 p, std::uint32_t seed);
// Value noise in three dimensions, 0..1.
float value_noise(Vec3 p, std::uint32_t seed);

// Fractal sums of octaves, each at twice the frequency and `gain` times the amplitude of the last,
// normalised back to the range of one octave.
float fbm(Vec2 p, int octaves, std::uint32_t seed, float gain = 0.5f);
float fbm(Vec3 p, int octaves, std::uint32_t seed, float gain = 0.5f);
// Ridged variant (sharp crests where the noise crosses zero), 0..1: mountain ridges, lightning.
float ridged_fbm(Vec2 p, int octaves, std::uint32_t seed, float gain = 0.5f);

}  // namespace vx::picgen
