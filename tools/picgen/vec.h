// Small 2D and 3D vector types for the picture generator's geometry and ray tracing.
#pragma once

#include <algorithm>
#include <cmath>

namespace vx::picgen {

struct Vec2 {
    float x = 0, y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vec2 operator*(float s, Vec2 a) { return a * s; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec2 a) { return std::sqrt(dot(a, a)); }

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(float s, Vec3 a) { return a * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The result is perpendicular to both inputs and its sign depends on their order: cross(x axis, y
// axis) is the z axis, while swapping the two gives minus z.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
// Needs a vector of non-zero length. For a zero vector the factor is infinite, and zero times
// infinity makes all three components NaN.
inline Vec3 normalize(Vec3 a) { return a * (1.0f / length(a)); }
// Mirror direction `d` about the surface normal `n` (unit length).
constexpr Vec3 reflect(Vec3 d, Vec3 n) { return d - n * (2.0f * dot(d, n)); }

constexpr float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// `t` is not clamped, so values outside 0 to 1 extrapolate: lerp(10, 20, 1.5) is 25.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The edges must differ, since their difference is the divisor. They may be given in descending
// order for a falling ramp: smoothstep(1, 0, 0.25) has t = 0.75 and returns 0.84375.
constexpr float smoothstep(float edge0, float edge1, float v) {
    const float t = clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline constexpr float pi = 3.14159265358979f;

}  // namespace vx::picgen
