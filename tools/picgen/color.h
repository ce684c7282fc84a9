// Colours of the true-colour stage: display (sRGB-encoded) values, 0..1 per channel.
#pragma once

#include <cstdint>

#include "indexed_image.h"
#include "vec.h"

namespace vx::picgen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
constexpr Rgb operator*(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
constexpr Rgb operator*(float s, Rgb a) { return a * s; }
constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }

constexpr Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
constexpr Rgb clamped(Rgb c) { return {clamp01(c.r), clamp01(c.g), clamp01(c.b)}; }

// A colour written as 0xRRGGBB, the way artists note them.
constexpr Rgb hex(std::uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f};
}

// A colour ramp through evenly spaced stops; `t` in 0..1 (clamped).
template <std::size_t N>
constexpr Rgb ramp(const Rgb (&stops)[N], float t) {
    const float position = clamp01(t) * static_cast<float>(N - 1);
    const auto index = static_cast<std::size_t>(position);
    if (index >= N - 1) return stops[N - 1];
    return mix(stops[index], stops[index + 1], position - static_cast<float>(index));
}


}  // namespace vx::picgen
