// Chrome spheres over a checkerboard: the ray tracer's classic. Mirror spheres with a Fresnel rim,
// a few coloured glossy balls, soft shadows from a sun of some size, and haze towards the horizon.
#include <array>
#include <cmath>
#include <optional>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

struct Sphere {
    Vec3 centre;
    float radius;
    Rgb tint;           // colour of the reflection (chrome) or of the surface
    float reflectivity;  // 1: pure mirror
};

const std::array spheres = {
    Sphere{{0.0f, 1.3f, 0.0f}, 1.3f, hex(0xE8ECF4), 0.92f},
    Sphere{{-2.5f, 0.85f, 1.6f}, 0.85f, hex(0xF4D8A0), 0.88f},
    Sphere{{2.3f, 0.95f, 1.2f}, 0.95f, hex(0xC8DCF8), 0.9f},
    Sphere{{-1.0f, 0.4f, 2.9f}, 0.4f, hex(0xD02030), 0.25f},
    Sphere{{1.2f, 0.35f, 3.2f}, 0.35f, hex(0x2050D0), 0.25f},
    Sphere{{3.9f, 0.5f, -1.4f}, 0.5f, hex(0x30A040), 0.3f},
    Sphere{{-4.2f, 1.1f, -2.2f}, 1.1f, hex(0xE0E0E0), 0.9f},
};

const Vec3 sun_direction = normalize(Vec3{-0.85f, 0.5f, 0.2f});
constexpr float sun_spread = 0.06f;  // the sun's apparent radius, for the softness of shadows

struct Hit {
    float distance;
    Vec3 point, normal;
    int sphere;  // -1: the floor
};

std::optional<Hit> trace(Vec3 origin, Vec3 direction) {
    std::optional<Hit> best;
    for (int i = 0; i < static_cast<int>(spheres.size()); ++i) {
        const Sphere& s = spheres[static_cast<std::size_t>(i)];
        const Vec3 oc = origin - s.centre;
        const float b = dot(oc, direction);
        const float c = dot(oc, oc) - s.radius * s.radius;
        const float disc = b * b - c;
        if (disc < 0) continue;
        const float t = -b - std::sqrt(disc);
        if (t > 1e-3f && (!best || t < best->distance)) {
            const Vec3 p = origin + direction * t;
            best = Hit{t, p, (p - s.centre) * (1.0f / s.radius), i};
        }
    }
    if (direction.y < -1e-4f) {
        const float t = -origin.y / direction.y;
        if (t > 1e-3f && (!best || t < best->distance)) best = Hit{t, origin + direction * t, {0, 1, 0}, -1};
    }
    return best;
}

Rgb sky(Vec3 direction) {
    const float up = clamp01(direction.y);
    Rgb colour = mix(hex(0xF6D8B8), hex(0x2A4C9C), std::pow(up, 0.45f));
    const float sun = std::max(0.0f, dot(direction, sun_direction));
    colour = colour + hex(0xFFF0D0) * (std::pow(sun, 400.0f) * 3.0f + std::pow(sun, 12.0f) * 0.35f);
    // A few soft clouds low over the horizon.
    const float lift = 1.0f / (up + 0.08f);
    const float cloud = fbm(Vec2{direction.x * lift * 1.3f, direction.z * lift * 2.6f}, 5, 11);
    colour = mix(colour, hex(0xFFFFFF), smoothstep(0.05f, 0.45f, cloud) * 0.55f * smoothstep(0.0f, 0.15f, up) *
                                             (1.0f - smoothstep(0.3f, 0.7f, up)));
    return colour;
}

// 0 in full shadow, 1 in full sun; `jitter` picks a point on the sun's disc.
float sunlight(Vec3 point, Vec2 jitter) {
    const Vec3 side = normalize(cross(sun_direction, Vec3{0, 1, 0}));
    const Vec3 up = cross(side, sun_direction);
    const Vec3 towards = normalize(sun_direction + side * (jitter.x * sun_spread) + up * (jitter.y * sun_spread));
    return trace(point, towards) ? 0.0f : 1.0f;
}

Rgb floor_colour(Vec3 p) {
    const int cx = static_cast<int>(std::floor(p.x * 0.75f)), cz = static_cast<int>(std::floor(p.z * 0.75f));
    return ((cx + cz) & 1) ? hex(0xE8E0D0) : hex(0x8A1020);
}

Rgb radiance(Vec3 origin, Vec3 direction, Vec2 jitter, int depth) {
    const auto hit = trace(origin, direction);
    if (!hit) return sky(direction);
    const float light = std::max(0.0f, dot(hit->normal, sun_direction)) * sunlight(hit->point, jitter);
    Rgb colour;
    if (hit->sphere < 0) {
        const Rgb base = floor_colour(hit->point);
        colour = base * (0.3f + 0.75f * light);
        // The floor is lightly polished: a faint mirror image.
        if (depth < 3) colour = mix(colour, radiance(hit->point, reflect(direction, hit->normal), jitter, depth + 1), 0.18f);
        // Haze swallows the far checkerboard.
        const float haze = 1.0f - std::exp(-hit->distance * 0.022f);
        colour = mix(colour, sky(Vec3{direction.x, 0.02f, direction.z}), haze);
    } else {
        const Sphere& s = spheres[static_cast<std::size_t>(hit->sphere)];
        const float facing = std::max(0.0f, -dot(direction, hit->normal));
        const float fresnel = s.reflectivity + (1.0f - s.reflectivity) * std::pow(1.0f - facing, 5.0f);
        const Vec3 mirrored = reflect(direction, hit->normal);
        const Rgb diffuse = s.tint * (0.15f + 0.85f * light);
        const Rgb reflected = depth < 5 ? radiance(hit->point, mirrored, jitter, depth + 1) : sky(mirrored);
        colour = mix(diffuse, reflected * (s.reflectivity > 0.5f ? s.tint : Rgb{1, 1, 1}), fresnel);
        const float highlight = std::pow(std::max(0.0f, dot(mirrored, sun_direction)), 300.0f) * light;
        colour = colour + Rgb{1, 0.97f, 0.9f} * (highlight * 2.0f);
    }
    return colour;
}

}  // namespace

art_kit::IndexedImage render_raytrace() {
    Canvas canvas(picture_width, picture_height, 3);
    const Vec3 eye{1.0f, 1.9f, 7.4f};
    const Vec3 forward = normalize(Vec3{-0.1f, 1.15f, 0.0f} - eye);
    const Vec3 right = normalize(cross(forward, Vec3{0, 1, 0}));
    const Vec3 up = cross(right, forward);
    const float zoom = 0.62f;
    int counter = 0;
    canvas.paint([&](Vec2 p) {
        const float u = (p.x / picture_width - 0.5f) * 2.0f * zoom * (4.0f / 3.0f);
        const float v = (0.5f - p.y / picture_height) * 2.0f * zoom;
        const Vec3 direction = normalize(forward + right * u + up * v);
        // Each sample looks at its own point of the sun's disc; the box filter averages them into soft shadows.
        const int n = counter++;
        const Vec2 jitter{lattice_hash(n, 0, 1, 77) * 2.0f - 1.0f, lattice_hash(n, 0, 2, 77) * 2.0f - 1.0f};
        return clamped(radiance(eye, direction, jitter, 0));
    });
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
