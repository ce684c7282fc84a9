/*
 * Computes smooth pseudo-random fields by hashing the corners of the lattice cell around a point
 * and blending the results. Gradient noise blends dot products with hashed directions, value noise
 * blends the hashes themselves, and the fractal sums stack either at rising frequency. Everything
 * depends on the arguments alone, so equal input gives equal output and calls from several threads
 * do not disturb each other.
 */
#include "noise.h"

#include <cmath>

#include "noise_fade.h"

namespace vx::picgen {
namespace {

// Each step can be undone (a shifted xor or an odd multiplier), so different inputs never merge; 0
// stays 0.
std::uint32_t mix_bits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Mixing after every coordinate makes their order count, so (1, 2) and (2, 1) get unrelated
// values. The casts to unsigned give negative coordinates a defined wrap-around.
std::uint32_t hash_point(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h = mix_bits(h ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u);
    h = mix_bits(h ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3Du);
    h = mix_bits(h ^ static_cast<std::uint32_t>(z) * 0x27D4EB2Fu);
    return h;
}

float fade(float t) { return art_kit::quintic_fade(t); }

// Sixteen gradient directions evenly around the circle (cos, sin of k × 22.5°).
constexpr Vec2 gradients[16] = {
    {1.0f, 0.0f},        {0.92388f, 0.38268f},  {0.70711f, 0.70711f},  {0.38268f, 0.92388f},
    {0.0f, 1.0f},        {-0.38268f, 0.92388f}, {-0.70711f, 0.70711f}, {-0.92388f, 0.38268f},
    {-1.0f, 0.0f},       {-0.92388f, -0.38268f}, {-0.70711f, -0.70711f}, {-0.38268f, -0.92388f},
    {0.0f, -1.0f},       {0.38268f, -0.92388f}, {0.70711f, -0.70711f}, {0.92388f, -0.38268f},
};

float gradient_dot(int ix, int iy, float dx, float dy, std::uint32_t seed) {
    // The top four bits pick one of the 16 directions.
    const Vec2 g = gradients[hash_point(ix, iy, 0, seed) >> 28];
    return g.x * dx + g.y * dy;
}

}  // namespace

float lattice_hash(int x, int y, int z, std::uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215/16777216,
    // so 1 is never reached.
    return static_cast<float>(hash_point(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

float gradient_noise(Vec2 p, std::uint32_t seed) {
    // floor, not truncation: -0.3 belongs to cell -1 with offset 0.7, so the pattern continues
    // evenly across zero.
    const float fx = std::floor(p.x), fy = std::floor(p.y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float dx = p.x - fx, dy = p.y - fy;
    const float u = fade(dx), v = fade(dy);
    // Each corner gets the offset measured from itself. On a lattice point that offset is zero,
    // and so is the noise.
    const float n00 = gradient_dot(ix, iy, dx, dy, seed);
    const float n10 = gradient_dot(ix + 1, iy, dx - 1, dy, seed);
    const float n01 = gradient_dot(ix, iy + 1, dx, dy - 1, seed);
    const float n11 = gradient_dot(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    // Scaled so that the extremes come near -1 and 1.
    return 1.4f * lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
}

float value_noise(Vec3 p, std::uint32_t seed) {
    const float fx = std::floor(p.x), fy = std::floor(p.y), fz = std::floor(p.z);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
    const float u = fade(p.x - fx), v = fade(p.y - fy), w = fade(p.z - fz);
    auto h = [&](int ox, int oy, int oz) { return lattice_hash(ix + ox, iy + oy, iz + oz, seed); };
    const float x00 = lerp(h(0, 0, 0), h(1, 0, 0), u), x10 = lerp(h(0, 1, 0), h(1, 1, 0), u);
    const float x01 = lerp(h(0, 0, 1), h(1, 0, 1), u), x11 = lerp(h(0, 1, 1), h(1, 1, 1), u);
    return lerp(lerp(x00, x10, v), lerp(x01, x11, v), w);
}

// Needs octaves of at least 1, as the sum is divided by total. Three octaves at gain 0.5 give a
// total of 1.75.
float fbm(Vec2 p, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * gradient_noise(p, seed + static_cast<std::uint32_t>(octave) * 131u);
        total += amplitude;
        amplitude *= gain;
        // A slight rotation between octaves hides the lattice's axes.
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f};
    }
    return sum / total;
}

float fbm(Vec3 p, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * value_noise(p, seed + static_cast<std::uint32_t>(octave) * 131u);
        total += amplitude;
        amplitude *= gain;
        // The factor just off 2 and the shift keep the octaves' lattice points from falling on
        // each other.
        p = p * 2.03f + Vec3{17.1f, 3.7f, 9.3f};
    }
    return sum / total;
}

float ridged_fbm(Vec2 p, int octaves, std::uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0, weight = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // Noise 0 gives the crest, 1; noise 0.5 gives 0.5, squared to 0.25, and the next octave's
        // weight is then 0.375.
        float ridge = 1.0f - std::fabs(gradient_noise(p, seed + static_cast<std::uint32_t>(octave) * 131u));
        ridge *= ridge;
        sum += amplitude * ridge * weight;
        total += amplitude;
        // Finer ridges grow mostly on the crests of the coarser ones.
        weight = clamp01(ridge * 1.5f);
        amplitude *= gain;
        // Doubles the frequency and turns by about 37 degrees: the vector (1.6, 1.2) has length 2.
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f};
    }
    return sum / total;
}

}  // namespace vx::picgen
