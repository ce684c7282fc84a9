// A ringed gas giant in deep space: banded clouds on a lit sphere, rings casting their shadow on the
// planet and lying in its shadow behind it, a small moon, and stars and a faint nebula behind.
#include <cmath>
#include <optional>

#include "../canvas.h"
#include "../noise.h"
#include "../quantise.h"
#include "../shapes.h"
#include "../starfield.h"
#include "pictures.h"

namespace vx::picgen {
namespace {

// Paints one picture by casting a single ray per canvas sample through an analytic scene of two
// spheres and a flat ring, with no scene list or recursion. The backdrop and stars go down first,
// then the sample loop lays planet, moon, rings and atmosphere over them in that order. The two
// hit functions serve both the camera rays and the shadow rays that sunlight() sends towards the
// sun. Distances along a ray are comparable because directions are normalised, and that decides
// what hides what.
constexpr Vec3 planet_centre{0, 0, 0};
constexpr float planet_radius = 1.0f;
constexpr float ring_inner = 1.35f, ring_outer = 2.35f;
const Vec3 ring_normal = normalize(Vec3{0.3f, 1.0f, 0.45f});
// Points towards the sun and must stay unit length, since it is also used as a ray direction in
// hit_sphere.
const Vec3 sun = normalize(Vec3{-1.0f, 0.35f, 0.55f});
const Vec3 eye{0, 0.0f, 4.6f};

// Solves the ray and sphere quadratic with its leading term taken as 1, so `direction` must be
// normalised. Only the nearer root counts: a ray from 4.6 away aimed at the centre of a unit
// sphere has b = -4.6, disc = 1 and t = 3.6. An origin inside the sphere gives a negative root and
// so no hit.
std::optional<float> hit_sphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
    const Vec3 oc = origin - centre;
    const float b = dot(oc, direction), c = dot(oc, oc) - radius * radius;
    const float disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    return t > 1e-4f ? std::optional<float>(t) : std::nullopt;
}

// Opacity of the rings at distance `r` from the planet's centre: bands and gaps.
float ring_density(float r) {
    if (r < ring_inner || r > ring_outer) return 0;
    const float t = (r - ring_inner) / (ring_outer - ring_inner);
    float density = 0.6f + 0.2f * std::sin(t * 70.0f) * std::sin(t * 23.0f + 1.0f) +
                    0.25f * gradient_noise({t * 40, 0.5f}, 4) + 0.1f * gradient_noise({t * 160, 0.5f}, 5);
    if (t > 0.2f && t < 0.3f) density *= 0.55f;
    if (t > 0.62f && t < 0.67f) density *= 0.08f;  // the great gap
    // Fades the inner edge in over the first 6% of the width and the outer edge out over the last
    // 10%, so neither ends in a hard line.
    density *= smoothstep(0.0f, 0.06f, t) * smoothstep(1.0f, 0.9f, t);
    return clamp01(density);
}

// Intersects the ring plane, then keeps only hits between the two radii. `*point` is written
// before the radius test, so use it only when a distance is returned.
std::optional<float> hit_rings(Vec3 origin, Vec3 direction, Vec3* point) {
    const float denom = dot(direction, ring_normal);
    if (std::fabs(denom) < 1e-6f) return std::nullopt;
    const float t = dot(planet_centre - origin, ring_normal) / denom;
    // Also rejects the plane a ray starts on, so a ring point does not shade itself in sunlight().
    if (t <= 1e-4f) return std::nullopt;
    *point = origin + direction * t;
    const float r = length(*point - planet_centre);
    if (r < ring_inner || r > ring_outer) return std::nullopt;
    return t;
}

// How much sunlight reaches `p`: blocked by the planet, dimmed by the rings.
float sunlight(Vec3 p) {
    if (hit_sphere(p, sun, planet_centre, planet_radius)) return 0.0f;
    Vec3 q;
    // length(q) is the distance from the planet's centre only because planet_centre is the origin.
    // Full density still lets 15% of the light through.
    if (hit_rings(p, sun, &q)) return 1.0f - 0.85f * ring_density(length(q));
    return 1.0f;
}

Rgb planet_colour(Vec3 p) {
    const Vec3 n = normalize(p - planet_centre);
    // Latitude measured along the ring plane's normal, the planet's axis.
    const float latitude = dot(n, ring_normal);
    const float swirl = fbm(n * 3.0f, 5, 31) - 0.5f;
    // Latitude runs from -1 to 1, so the sine below goes through nearly three cycles from pole to
    // pole; the noise bends the bands.
    const float band = latitude * 9.0f + swirl * 1.6f;
    static constexpr Rgb bands[] = {hex(0xE8D2A8), hex(0xC89060), hex(0xF0E0C0), hex(0xA86A40), hex(0xE0B880),
                                    hex(0xF4E8D0), hex(0xB87848), hex(0xE8D2A8)};
    Rgb colour = ramp(bands, 0.5f + 0.5f * std::sin(band));
    colour = mix(colour, hex(0xFFF4E0), smoothstep(0.55f, 0.8f, fbm(n * 11.0f, 4, 33)) * 0.25f);
    const float diffuse = std::max(0.0f, dot(n, sun));
    const float rim = std::pow(1.0f - std::max(0.0f, dot(n, normalize(eye - p))), 3.0f);
    // The shadow ray starts just above the surface so that rounding cannot make the planet shadow
    // its own lit side.
    colour = colour * (0.02f + 1.05f * diffuse * sunlight(p + n * 1e-3f));
    return colour + hex(0x6090FF) * (rim * diffuse * 0.5f);
}

Rgb ring_colour(Vec3 p) {
    const float r = length(p - planet_centre);
    const float t = (r - ring_inner) / (ring_outer - ring_inner);
    const Rgb base = mix(hex(0xA88860), hex(0xE8DCC8), 0.5f + 0.5f * gradient_noise({t * 25, 1.5f}, 6));
    return base * (0.06f + 0.95f * sunlight(p));
}

}  // namespace

art_kit::IndexedImage render_space() {
    Canvas canvas(picture_width, picture_height, 3);
    canvas.paint([](Vec2 p) {
        Rgb colour = hex(0x010108);
        const float nebula = smoothstep(0.2f, 0.9f, fbm(p * 0.005f, 6, 41) + 0.35f);
        const float dust = smoothstep(0.3f, 1.0f, fbm(p * 0.011f + Vec2{4, 2}, 5, 42) + 0.3f);
        colour = colour + hex(0x4A1050) * (nebula * 0.8f) + hex(0x0A4060) * (dust * nebula);
        // The far sun's glare from the upper left.
        colour = colour + hex(0xFFE0B0) * (0.5f * std::exp(-length(p - Vec2{-40, -30}) / 150.0f));
        return colour;
    });
    // Stars must precede the loop: planet and moon replace the sample and hide them, while the
    // rings blend and let some show.
    scatter_stars(canvas, 9, {.count = 900, .brightness = 1.0f, .halo_share = 0.02f});

    // Aiming left of and below the planet puts it right of and above the picture's centre.
    const Vec3 forward = normalize(planet_centre - eye + Vec3{-0.55f, -0.15f, 0});
    const Vec3 right = normalize(cross(forward, Vec3{0, 1, 0}));
    const Vec3 up = cross(right, forward);
    const float zoom = 0.62f;
    const Vec3 moon_centre{2.1f, 0.95f, 0.6f};
    for (int sy = 0; sy < canvas.sample_height(); ++sy)
        for (int sx = 0; sx < canvas.sample_width(); ++sx) {
            const Vec2 p = canvas.position(sx, sy);
            const float u = (p.x / picture_width - 0.5f) * 2.0f * zoom * (4.0f / 3.0f);
            const float v = (0.5f - p.y / picture_height) * 2.0f * zoom;
            const Vec3 d = normalize(forward + right * u + up * v);
            Rgb& sample = canvas.sample(sx, sy);
            const auto planet = hit_sphere(eye, d, planet_centre, planet_radius);
            if (planet) sample = planet_colour(eye + d * *planet);
            if (const auto moon = hit_sphere(eye, d, moon_centre, 0.16f); moon && (!planet || *moon < *planet)) {
                const Vec3 q = eye + d * *moon, n = normalize(q - moon_centre);
                const float crater = fbm(n * 6.0f, 5, 51);
                sample = mix(hex(0x5A5860), hex(0xB0ACA8), crater) * (0.03f + std::max(0.0f, dot(n, sun)));
            }
            Vec3 ring_point;
            if (const auto ring = hit_rings(eye, d, &ring_point); ring && (!planet || *ring < *planet))
                sample = mix(sample, ring_colour(ring_point), ring_density(length(ring_point)) * 0.92f);
            // A thin blue haze of atmosphere around the limb.
            const Vec3 oc = eye - planet_centre;
            const float b = dot(oc, d);
            // Pythagoras gives the ray's closest approach to the centre; less the radius, that is
            // its height above the limb. At 0.05 the glow has dropped to exp(-3), about 5%.
            const float miss = std::sqrt(std::max(0.0f, dot(oc, oc) - b * b)) - planet_radius;
            // Only rays that pass outside the disc, with the planet ahead of the eye, get haze.
            if (miss > 0 && b < 0) {
                const Vec3 nearest = eye + d * -b;
                const float lit = std::max(0.0f, dot(normalize(nearest - planet_centre), sun));
                sample = sample + hex(0x70A0FF) * (std::exp(-miss * 60.0f) * lit * 0.6f);
            }
        }
    return quantise(canvas.downsampled());
}

}  // namespace vx::picgen
