// Where the monitor's 4:3 picture sits in the window, and how window positions become mouse-driver
// units and back. Pure arithmetic, no SDL: the window backend and its tests share it.
//
// Every mode (text 640x400, 320x200, 640x480) fills the same 4:3 picture, as on a CRT. Fit scaling:
// the picture is the largest 4:3 rectangle that fits the drawable area. Whole-number scaling: 640x480
// times the largest whole number that fits (pixels stay whole and even), and in a drawable smaller
// than 640x480 the fit. It is centred, with black bars around it.
#pragma once

#include <cstdint>

#include "platform/window_settings.h"

namespace vx::platform {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PictureRect&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// The picture's place in a drawable area of `drawable` pixels (on a HiDPI screen the drawable has
// more pixels than the window has points).
PictureRect picture_rect(Size drawable, PictureScaling scaling);

// The whole-number pre-scale of a `source` frame for a picture of `picture`'s size: each axis the
// largest whole multiple of the source that is no larger than the picture (at least 1x). The linear
// step takes it the rest of the way; where it equals the picture there is no linear step.
Size prescaled_size(Size source, Size picture);

// The mouse driver counts two units per 640x480 screen pixel: the picture spans 1280 x 960 units.
inline constexpr int driver_units_x = 1280;
inline constexpr int driver_units_y = 960;

// How a window of `window` points shows the picture on `drawable` pixels.
struct PictureGeometry {
    Size window;
    Size drawable;
    PictureRect picture;  // in drawable pixels
};

PictureGeometry picture_geometry(Size window, Size drawable, PictureScaling scaling);

// A pointer position in window points to driver units: the picture's top-left edge is (0, 0), its
// right and bottom edges 1280 and 960. Positions in the bars lie outside that range (negative, or
// past it); the driver's own ranges clamp them.
Point window_to_driver(const PictureGeometry& geometry, Point window_point);

// The window point for driver position `driver` (the inverse, for moving the system pointer where the
// program put its own): mapped back it gives `driver` exactly where points are finer than units, and
// otherwise the next position a point can show.
Point driver_to_window(const PictureGeometry& geometry, Point driver);

}  // namespace vx::platform
