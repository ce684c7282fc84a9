// Fractal mountains in the evening: a ridged-noise height field drawn column by column, front to back,
// the way the voxel landscapes of the time were, with rock, snow and pine slopes lit by a low sun, a
// lake in the valley mirroring the sky, and fog thickening with distance.
#include <algorithm>
#include <cmath>
#include <vector>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

constexpr int map_size = 1024;    // height field cells per side
constexpr float cell = 4.0f;      // world units per cell
constexpr float water_level = 28.0f;
// The camera stands over a valley: the height field is pressed flat around it, so the lake and the
// foothills lie in front and the high peaks beyond.
constexpr Vec2 camera{2048.0f, 700.0f};
const Vec3 sun = normalize(Vec3{0.75f, 0.35f, -0.55f});

class Terrain {
public:
    Terrain() : heights_(static_cast<std::size_t>(map_size) * map_size) {
        for (int y = 0; y < map_size; ++y)
            for (int x = 0; x < map_size; ++x) {
                const Vec2 p{static_cast<float>(x) / 256.0f, static_cast<float>(y) / 256.0f};
                const float ridges = ridged_fbm(p * 1.4f, 8, 61);
                const float hills = fbm(p * 0.7f, 4, 62) * 0.5f + 0.5f;
                const Vec2 world{static_cast<float>(x) * cell, static_cast<float>(y) * cell};
                const float valley = 0.12f + 0.88f * smoothstep(250.0f, 1700.0f, length(world - camera));
                const float h = (std::pow(ridges, 1.7f) * 520.0f * (0.4f + hills) + hills * 50.0f) * valley;
                heights_[static_cast<std::size_t>(y) * map_size + x] = h;
            }
    }

    // Bilinear height at world position (x, z); the map repeats.
    float height(float x, float z) const {
        const float fx = x / cell, fz = z / cell;
        const float ix = std::floor(fx), iz = std::floor(fz);
        const float tx = fx - ix, tz = fz - iz;
        const int x0 = static_cast<int>(ix), z0 = static_cast<int>(iz);
        return lerp(lerp(at(x0, z0), at(x0 + 1, z0), tx), lerp(at(x0, z0 + 1), at(x0 + 1, z0 + 1), tx), tz);
    }

    Vec3 normal(float x, float z) const {
        const float e = cell;
        return normalize(Vec3{height(x - e, z) - height(x + e, z), 2.0f * e, height(x, z - e) - height(x, z + e)});
    }

private:
    float at(int x, int z) const {
        return heights_[static_cast<std::size_t>(z & (map_size - 1)) * map_size + (x & (map_size - 1))];
    }
    std::vector<float> heights_;
};

Rgb sky(float elevation, float bearing) {
    static constexpr Rgb stops[] = {hex(0xF8C890), hex(0xE8A0A0), hex(0x8090C8), hex(0x283C80)};
    Rgb colour = ramp(stops, std::pow(clamp01(elevation * 2.2f), 0.7f));
    // The sun's glow, low on the right.
    const float glow = std::exp(-std::hypot(bearing - 0.55f, elevation - 0.06f) * 6.0f);
    return colour + hex(0xFFD8A0) * (glow * 0.6f);
}

Rgb ground_colour(const Terrain& terrain, float x, float z, float h) {
    const Vec3 n = terrain.normal(x, z);
    const float light = std::max(0.0f, dot(n, sun));
    const float steep = 1.0f - n.y;
    const float speckle = lattice_hash(static_cast<int>(x), static_cast<int>(z), 0, 63);
    Rgb colour;
    const float patch = fbm(Vec2{x * 0.004f, z * 0.004f}, 4, 65) * 0.5f + 0.5f;
    if (h > 230.0f + speckle * 50.0f - patch * 40.0f && steep < 0.55f)
        colour = mix(hex(0xB8C0E0), hex(0xFFFFFF), light);
    else if (steep > 0.4f || h > 200.0f)
        colour = mix(hex(0x4A4048), hex(0x8A7468), speckle * 0.6f);
    else
        colour = mix(mix(hex(0x142E1E), hex(0x2E4A22), speckle), hex(0x6A6A38), patch * patch * 0.6f);
    const Rgb ambient = hex(0x4A4A78);
    return colour * (ambient * 0.55f + hex(0xFFD8B0) * (light * 1.1f));
}

}  // namespace

art_kit::IndexedImage render_mountains() {
    const Terrain terrain;
    Canvas canvas(picture_width, picture_height, 2);
    const int columns = canvas.sample_width(), rows = canvas.sample_height();
    const float horizon = static_cast<float>(rows) * 0.42f;
    const float focal = static_cast<float>(columns) * 0.8f;
    const float camera_height = 150.0f;
    const float heading = 0.2f;  // radians: the direction the camera looks along the ground
    const Rgb fog = hex(0xC8B0B8);

    for (int sx = 0; sx < columns; ++sx) {
        const float across = (static_cast<float>(sx) + 0.5f - columns / 2.0f) / focal;
        const float bearing = across;  // for the sky, in radians off the view axis
        const Vec2 direction{std::sin(heading) + std::cos(heading) * across, std::cos(heading) - std::sin(heading) * across};
        for (int sy = 0; sy < rows; ++sy)
            canvas.sample(sx, sy) = sky((horizon - static_cast<float>(sy)) / static_cast<float>(rows), bearing);
        float lowest = static_cast<float>(rows);  // the highest screen row not yet covered
        for (float z = 4.0f; z < 9000.0f && lowest > 0; z += std::max(1.0f, z * 0.004f)) {
            const float wx = camera.x + direction.x * z, wz = camera.y + direction.y * z;
            const float ground = terrain.height(wx, wz);
            const float h = std::max(ground, water_level);
            const float screen = horizon - (h - camera_height) / z * focal;
            if (screen >= lowest) continue;
            Rgb colour;
            if (ground < water_level) {
                // The lake mirrors the sky (and, roughly, the fog beyond).
                const float elevation = (camera_height - water_level) / z;
                colour = sky(elevation * 0.6f, bearing) * 0.75f + hex(0x102040) * 0.25f;
                colour = colour * (0.9f + 0.1f * gradient_noise({wx * 0.05f, wz * 0.2f}, 64));
            } else {
                colour = ground_colour(terrain, wx, wz, ground);
            }
            const float haze = 1.0f - std::exp(-z / 2600.0f);
            colour = mix(colour, fog, haze * haze * 0.9f + haze * 0.1f);
            for (int sy = std::max(0, static_cast<int>(std::ceil(screen))); sy < static_cast<int>(lowest); ++sy)
                canvas.sample(sx, sy) = colour;
            lowest = std::max(0.0f, std::ceil(screen));
        }
    }
    // Evening mist lying in the valleys.
    canvas.filter([](Vec2 p, Rgb c) {
        const float band = std::exp(-std::pow((p.y - 250.0f) / 40.0f, 2.0f));
        return mix(c, hex(0xE0C8C8), band * 0.25f);
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
