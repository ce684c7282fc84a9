// The Mandelbrot set, zoomed into the seahorse valley, coloured smoothly by the normalised escape count
// through a cyclic palette of deep blue, gold and white.
#include <cmath>

#include "../canvas.h"
#include "../quantise.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr double centre_re = -0.7436447860, centre_im = 0.1318252536;
constexpr double view_width = 0.0092;
constexpr int max_iterations = 1500;

// Smooth escape count, or a negative value inside the set.
double escape_count(double cr, double ci) {
    double zr = 0, zi = 0;
    for (int n = 0; n < max_iterations; ++n) {
        const double zr2 = zr * zr, zi2 = zi * zi;
        if (zr2 + zi2 > 1e6) return n + 1.0 - std::log2(0.5 * std::log(zr2 + zi2));
        zi = 2 * zr * zi + ci;
        zr = zr2 - zi2 + cr;
    }
    return -1;
}

Rgb colour_of(double count) {
    if (count < 0) return hex(0x02030A);
    static constexpr Rgb stops[] = {hex(0x000764), hex(0x206BCB), hex(0xEDFFFF), hex(0xFFAA00), hex(0x8C2E02),
                                    hex(0x000764)};
    const double cycle = std::fmod(std::sqrt(count) * 0.9, 1.0);
    return ramp(stops, static_cast<float>(cycle));
}

}  // namespace

art_kit::IndexedImage render_mandel() {
    Canvas canvas(picture_width, picture_height, 2);
    const double pixel = view_width / picture_width;
    canvas.paint([&](Vec2 p) {
        const double re = centre_re + (p.x - picture_width / 2.0) * pixel;
        const double im = centre_im - (p.y - picture_height / 2.0) * pixel;
        return colour_of(escape_count(re, im));
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
