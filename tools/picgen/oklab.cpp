/*
 * Converts display colours to Oklab and back by way of linear light. Each direction undoes the
 * other's steps in reverse order, so the matrices and curves have to be changed in pairs.
 */
#include "oklab.h"

#include <cmath>

namespace vx::picgen {
namespace {

float to_linear(float v) {
    // Keeps pow away from negative bases, which would give NaN.
    v = clamp01(v);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

float to_display(float v) {
    v = clamp01(v);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Lab to_oklab(Rgb display) {
    const float r = to_linear(display.r), g = to_linear(display.g), b = to_linear(display.b);
    // Each row sums to 1, so white gives l = m = s = 1 and ends as lightness 1 with a and b near
    // 0.
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

Rgb from_oklab(Lab lab) {
    const float l = lab.l + 0.3963377774f * lab.a + 0.2158037573f * lab.b;
    const float m = lab.l - 0.1055613458f * lab.a - 0.0638541728f * lab.b;
    const float s = lab.l - 0.0894841775f * lab.a - 1.2914855480f * lab.b;
    const float l3 = l * l * l, m3 = m * m * m, s3 = s * s * s;
    // to_display clamps, so a Lab colour outside the display range is cut off per channel and does
    // not convert back to itself.
    return {to_display(4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3),
            to_display(-1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3),
            to_display(-0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3)};
}

}  // namespace vx::picgen
