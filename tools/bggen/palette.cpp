#include "palette.h"

#include <algorithm>
#include <cmath>

namespace vx::bggen {

namespace {

Colour6 mix(Colour6 a, Colour6 b, double t) {
    auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

// Piecewise-linear colour through evenly spaced stops.
template <std::size_t N>
Colour6 through(const Colour6 (&stops)[N], double t) {
    const double position = std::clamp(t, 0.0, 1.0) * (N - 1);
    const auto index = std::min(static_cast<std::size_t>(position), N - 2);
    return mix(stops[index], stops[index + 1], position - static_cast<double>(index));
}

void fill_ramp(Palette& p, const Ramp& ramp, auto colour_at) {
    for (int i = 0; i < ramp.size; ++i) p[static_cast<std::size_t>(ramp.first + i)] = colour_at(i / double(ramp.size - 1));
}

}  // namespace

std::uint8_t Ramp::at(double t) const {
    const int step = static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * (size - 1)));
    return static_cast<std::uint8_t>(first + step);
}

std::uint8_t Ramp::dithered(double t, int x, int y) const {
    static constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double position = std::clamp(t, 0.0, 1.0) * (size - 1);
    const int low = static_cast<int>(position);
    const double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
    const int step = std::min(size - 1, low + (position - low > threshold ? 1 : 0));
    return static_cast<std::uint8_t>(first + step);
}

Palette background_palette() {
    Palette p{};
    // A night-blue ground for the unused entries, so that a stray index never flashes.
    for (auto& entry : p) entry = {4, 6, 14};
    p[0] = {0, 0, 0};

    // Sky: deep ultramarine, through a clear mid blue and a pale hazy blue, to the white of sunlit
    // cloud tops; the last steps warm slightly.
    static constexpr Colour6 sky[] = {{10, 14, 35}, {14, 21, 44}, {21, 31, 52}, {33, 42, 57}, {46, 51, 60}, {58, 59, 61}, {63, 63, 60}};
    fill_ramp(p, sky_ramp, [](double t) { return through(sky, t); });

    // Buttons: a cool steel blue, dark at the foot of a face and light at its top.
    static constexpr Colour6 steel[] = {{6, 9, 20}, {14, 19, 33}, {25, 31, 45}, {38, 43, 55}, {52, 55, 62}};
    fill_ramp(p, button_ramp, [](double t) { return through(steel, t); });

    // Icons and lettering: burnished gold.
    static constexpr Colour6 gold[] = {{22, 12, 2}, {40, 26, 4}, {55, 42, 10}, {62, 55, 24}, {63, 62, 46}};
    fill_ramp(p, icon_ramp, [](double t) { return through(gold, t); });

    p[outline] = {0, 0, 4};
    p[logo] = {19, 23, 32};
    p[deep_sky] = {10, 14, 35};
    p[logo_deep] = {15, 19, 31};
    p[logo_shade] = {18, 23, 37};
    p[panel] = {22, 28, 45};
    p[logo_lit] = {26, 32, 50};
    p[cursor_olive] = {41, 41, 26};
    p[panel_dark] = {35, 41, 61};
    p[panel_light] = {45, 51, 63};
    p[text_grey] = {59, 59, 59};
    p[text_yellow] = {63, 63, 0};
    p[navy] = {0, 6, 16};
    return p;
}

}  // namespace vx::bggen
