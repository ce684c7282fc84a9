// A Julia set with spiral arms (c = -0.8 + 0.156i), lit like a glowing filament: the smooth escape
// count sets the colour, the distance estimate a bright rim along the set, over a dark violet field;
// the inside is shaded by how near its orbits come to the origin.
#include <algorithm>
#include <cmath>

#include "../canvas.h"
#include "../quantise.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr double c_re = -0.8, c_im = 0.156;
constexpr double view_height = 1.9;
constexpr int max_iterations = 800;

Rgb colour_at(double zr, double zi) {
    double dr = 1, di = 0;  // derivative of z with respect to the starting point, for the distance estimate
    double closest = 1e9;   // orbit trap: the orbit's nearest approach to the origin
    for (int n = 0; n < max_iterations; ++n) {
        const double zr2 = zr * zr, zi2 = zi * zi;
        const double m2 = zr2 + zi2;
        closest = std::min(closest, m2);
        if (m2 > 1e8) {
            const double smooth = n + 1.0 - std::log2(0.5 * std::log(m2));
            const double modulus = std::sqrt(m2);
            const double distance = modulus * std::log(modulus) / std::sqrt(dr * dr + di * di);
            static constexpr Rgb stops[] = {hex(0x06001A), hex(0x2A0850), hex(0x7A1C8C), hex(0xE04878),
                                            hex(0xFFB050), hex(0xFFF4C8)};
            const float t = static_cast<float>(std::clamp(std::log(smooth + 1.0) / std::log(260.0), 0.0, 1.0));
            const Rgb colour = ramp(stops, t);
            const float rim = static_cast<float>(std::exp(-distance * 400.0));
            return clamped(colour + hex(0xFFC890) * (rim * 0.35f));
        }
        const double ndr = 2 * (zr * dr - zi * di) , ndi = 2 * (zr * di + zi * dr);
        dr = ndr, di = ndi;
        zi = 2 * zr * zi + c_im;
        zr = zr2 - zi2 + c_re;
    }
    const float trap = static_cast<float>(std::sqrt(std::sqrt(closest)));
    return mix(hex(0x1A2870), hex(0x02041A), clamp01(trap * 1.6f));
}

}  // namespace

art_kit::IndexedImage render_julia() {
    Canvas canvas(picture_width, picture_height, 2);
    const double pixel = view_height / picture_height;
    const double angle = 0.25;  // turned a little so the arms run across the screen
    canvas.paint([&](Vec2 p) {
        const double x = (p.x - picture_width / 2.0) * pixel, y = (p.y - picture_height / 2.0) * pixel;
        return colour_at(x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle));
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
