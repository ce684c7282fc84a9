// Sky and clouds: a deep blue sky that pales towards the middle of the screen, with banks of soft
// cumulus along the top edge and behind the button bar, lit from above.
#include <algorithm>
#include <cmath>

#include "noise.h"
#include "painting.h"
#include "palette.h"

namespace vx::bggen {

namespace {

double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// How much cloud the sky holds at row y: dense at the top and bottom edges, none in the middle.
double cloud_bias(double y) {
    const double top = 0.26 - 0.52 * smoothstep(0, 80, y);
    const double bottom = -0.30 + 0.50 * smoothstep(392, 470, y);
    return std::max(top, bottom);
}

double cloud_density(double x, double y) {
    // Stretched sideways: banks of cloud, not blobs.
    const double n = fbm(x / 160.0, y / 50.0, 5, 44u, 0.5);
    return smoothstep(0.45, 0.72, n + cloud_bias(y));
}

double sky_tone(double y) {
    const double haze = std::sin(std::clamp(y / 480.0, 0.0, 1.0) * 3.14159265);
    return 0.10 + 0.30 * haze;
}

}  // namespace

void paint_sky(Canvas& canvas) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double density = cloud_density(x, y);
            // Light from above and a little from the left: cloud lying between this point and the
            // light shades it.
            const double between = cloud_density(x - 3, y - 7);
            const double lit = std::clamp(1.0 - 0.75 * between + 0.35 * (density - between), 0.0, 1.0);
            const double cloud = 0.56 + 0.46 * lit;
            const double t = sky_tone(y) + (cloud - sky_tone(y)) * density;
            canvas.at(x, y) = sky_ramp.dithered(t, x, y);
        }
    }
}

}  // namespace vx::bggen
