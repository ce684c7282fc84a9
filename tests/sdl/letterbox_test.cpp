#include "backends/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

struct RectCase {
    Size drawable;
    PictureRect expected;
};

// The picture is 640x480 times the largest whole number that fits; below 640x480 the largest 4:3
// rectangle; always centred.
TEST(PictureRect, WholeNumberScaleWhereItFitsOtherwiseTheLargest4To3Fit) {
    const RectCase cases[] = {
        {{640, 480}, {0, 0, 640, 480}},
        {{1280, 960}, {0, 0, 1280, 960}},
        {{1000, 750}, {180, 135, 640, 480}},        // scale 1.56: whole number 1, bars all round
        {{1920, 1080}, {320, 60, 1280, 960}},       // fullscreen 1080p: scale 2
        {{2560, 1440}, {320, 0, 1920, 1440}},       // scale 3, pillarboxed
        {{1279, 959}, {319, 239, 640, 480}},        // one pixel short of scale 2
        {{1600, 1200}, {160, 120, 1280, 960}},      // a HiDPI drawable (800x600 points at 2x)
        {{600, 400}, {33, 0, 533, 400}},            // smaller than 640x480, wide: height-limited
        {{400, 600}, {0, 150, 400, 300}},           // smaller, tall: width-limited
        {{0, 0}, {0, 0, 0, 0}},                     // minimised
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(picture_rect(c.drawable, PictureScaling::whole_number), c.expected) << c.drawable.width << "x" << c.drawable.height;
    }
}

// Fit scaling: the largest 4:3 rectangle, centred; the whole-number pre-scale below it.
TEST(PictureRect, FitIsTheLargest4To3RectangleWithAWholeNumberPrescale) {
    const struct {
        Size drawable;
        PictureRect expected;
        Size prescaled_640x480;
    } cases[] = {
        {{640, 480}, {0, 0, 640, 480}, {640, 480}},
        {{800, 600}, {0, 0, 800, 600}, {640, 480}},
        {{1000, 700}, {33, 0, 933, 700}, {640, 480}},
        {{1000, 750}, {0, 0, 1000, 750}, {640, 480}},
        {{1920, 1080}, {240, 0, 1440, 1080}, {1280, 960}},
        {{1280, 960}, {0, 0, 1280, 960}, {1280, 960}},   // a whole multiple: no linear step
        {{3840, 2160}, {480, 0, 2880, 2160}, {2560, 1920}},
        {{400, 600}, {0, 150, 400, 300}, {640, 480}},     // below 1x: the linear step shrinks
        {{0, 0}, {0, 0, 0, 0}, {640, 480}},
    };
    for (const auto& c : cases) {
        const PictureRect rect = picture_rect(c.drawable, PictureScaling::fit);
        EXPECT_EQ(rect, c.expected) << c.drawable.width << "x" << c.drawable.height;
        EXPECT_EQ(prescaled_size({640, 480}, {rect.width, rect.height}), c.prescaled_640x480)
            << c.drawable.width << "x" << c.drawable.height;
    }
    // The other modes' frames fill the same picture: each axis on its own.
    EXPECT_EQ(prescaled_size({320, 200}, {1440, 1080}), (Size{1280, 1000}));
    EXPECT_EQ(prescaled_size({640, 400}, {1440, 1080}), (Size{1280, 800}));
}

// The pointer maps through the fitted picture as through the letterboxed one.
TEST(WindowToDriver, ThroughTheFittedPicture) {
    const PictureGeometry g = picture_geometry({1920, 1080}, {1920, 1080}, PictureScaling::fit);
    EXPECT_EQ(window_to_driver(g, {240, 0}), (Point{0, 0}));
    EXPECT_EQ(window_to_driver(g, {1679, 1079}), (Point{1279, 959}));
    EXPECT_EQ(window_to_driver(g, {960, 540}), (Point{640, 480}));
    EXPECT_EQ(window_to_driver(g, driver_to_window(g, {1001, 701})), (Point{1001, 701}));
}

struct MappingCase {
    const char* what;
    Size window;
    Size drawable;
    Point window_point;
    Point driver;
};

// Two driver units per 640x480 pixel; the picture's left/top edge is 0; the bars lie outside
// 0..1279 / 0..959 (the driver's ranges clamp them).
TEST(WindowToDriver, PictureEdgesAndBars) {
    const MappingCase cases[] = {
        {"top-left at scale 1", {640, 480}, {640, 480}, {0, 0}, {0, 0}},
        {"bottom-right at scale 1", {640, 480}, {640, 480}, {639, 479}, {1278, 958}},
        {"bottom-right at scale 2", {1280, 960}, {1280, 960}, {1279, 959}, {1279, 959}},
        {"picture's top-left in a 1000x750 window", {1000, 750}, {1000, 750}, {180, 135}, {0, 0}},
        {"last picture point in 1000x750", {1000, 750}, {1000, 750}, {819, 614}, {1278, 958}},
        {"just past the picture in 1000x750", {1000, 750}, {1000, 750}, {820, 615}, {1280, 960}},
        {"left bar", {1000, 750}, {1000, 750}, {179, 300}, {-2, 330}},
        {"window corner in the bars", {1000, 750}, {1000, 750}, {0, 0}, {-360, -270}},
        {"right bar", {1000, 750}, {1000, 750}, {999, 749}, {1638, 1228}},
        {"HiDPI: 640x480 points on 1280x960 pixels", {640, 480}, {1280, 960}, {639, 479}, {1278, 958}},
        {"HiDPI with bars: 800x600 points, 1600x1200 pixels", {800, 600}, {1600, 1200}, {80, 60}, {0, 0}},
        {"HiDPI last point", {800, 600}, {1600, 1200}, {719, 539}, {1278, 958}},
        {"fit below 640x480", {400, 300}, {400, 300}, {399, 299}, {1276, 956}},
        {"minimised window maps to 0", {0, 0}, {0, 0}, {10, 10}, {0, 0}},
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(window_to_driver(picture_geometry(c.window, c.drawable, PictureScaling::whole_number), c.window_point), c.driver) << c.what;
    }
}

// Moving the system pointer to where the program put its cursor, and reading it back, gives the
// program's position, or the next one a window point can show where points are coarser than units.
TEST(DriverToWindow, RoundTripStaysWithinOnePoint) {
    const struct {
        Size window;
        Size drawable;
        int units_per_point;  // ceil(1280 / picture width in points)
    } cases[] = {
        {{640, 480}, {640, 480}, 2},
        {{1000, 750}, {1000, 750}, 2},
        {{1280, 960}, {1280, 960}, 1},
        {{1920, 1440}, {1920, 1440}, 1},
        {{800, 600}, {1600, 1200}, 2},  // picture 640x480 points
        {{400, 300}, {400, 300}, 4},
    };
    for (const auto& c : cases) {
        const PictureGeometry g = picture_geometry(c.window, c.drawable, PictureScaling::whole_number);
        for (int d = 0; d < driver_units_x; d += 7) {
            const Point back = window_to_driver(g, driver_to_window(g, {d, d * 3 / 4}));
            EXPECT_GE(back.x, d) << c.window.width << " at " << d;
            EXPECT_LT(back.x, d + c.units_per_point) << c.window.width << " at " << d;
            EXPECT_GE(back.y, d * 3 / 4) << c.window.width << " at " << d;
            EXPECT_LT(back.y, d * 3 / 4 + c.units_per_point) << c.window.width << " at " << d;
        }
    }
}

}  // namespace
}  // namespace vx::platform
