#include "backends/sdl/letterbox.h"

#include <algorithm>

namespace vx::platform {

namespace {

constexpr int base_width = 640;
constexpr int base_height = 480;

// Floor division for a possibly negative numerator and a positive denominator.
std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t quotient = numerator / denominator;
    return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// driver = floor((point * drawable / window - picture_origin) * units / picture_extent), in integers.
int to_driver(int point, int window, int drawable, int origin, int extent, int units) {
    if (window <= 0 || extent <= 0) return 0;
    const std::int64_t numerator =
        (static_cast<std::int64_t>(point) * drawable - static_cast<std::int64_t>(origin) * window) * units;
    return static_cast<int>(floor_div(numerator, static_cast<std::int64_t>(window) * extent));
}

// point = ceil((driver * extent / units + origin) * window / drawable): the first point that starts at
// or after the driver position's start, so that mapping it back gives that position exactly wherever
// a point is no larger than a unit.
int to_window(int driver, int window, int drawable, int origin, int extent, int units) {
    if (drawable <= 0 || units <= 0) return 0;
    const std::int64_t numerator =
        (static_cast<std::int64_t>(driver) * extent + static_cast<std::int64_t>(origin) * units) * window;
    return static_cast<int>(-floor_div(-numerator, static_cast<std::int64_t>(units) * drawable));
}

}  // namespace

PictureRect picture_rect(Size drawable, PictureScaling scaling) {
    if (drawable.width <= 0 || drawable.height <= 0) return {};
    const int scale = std::min(drawable.width / base_width, drawable.height / base_height);
    int width = 0;
    int height = 0;
    if (scaling == PictureScaling::whole_number && scale >= 1) {
        width = base_width * scale;
        height = base_height * scale;
    } else if (drawable.width * 3 <= drawable.height * 4) {
        width = drawable.width;
        height = drawable.width * 3 / 4;
    } else {
        height = drawable.height;
        width = drawable.height * 4 / 3;
    }
    return {(drawable.width - width) / 2, (drawable.height - height) / 2, width, height};
}

Size prescaled_size(Size source, Size picture) {
    if (source.width <= 0 || source.height <= 0) return source;
    return {source.width * std::max(1, picture.width / source.width),
            source.height * std::max(1, picture.height / source.height)};
}

PictureGeometry picture_geometry(Size window, Size drawable, PictureScaling scaling) {
    return {window, drawable, picture_rect(drawable, scaling)};
}

Point window_to_driver(const PictureGeometry& g, Point p) {
    return {to_driver(p.x, g.window.width, g.drawable.width, g.picture.x, g.picture.width, driver_units_x),
            to_driver(p.y, g.window.height, g.drawable.height, g.picture.y, g.picture.height, driver_units_y)};
}

Point driver_to_window(const PictureGeometry& g, Point d) {
    return {to_window(d.x, g.window.width, g.drawable.width, g.picture.x, g.picture.width, driver_units_x),
            to_window(d.y, g.window.height, g.drawable.height, g.picture.y, g.picture.height, driver_units_y)};
}

}  // namespace vx::platform
