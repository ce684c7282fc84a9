#include "backends/sdl/window_sizes.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

// Each with its frame inside the usable area.
TEST(WindowSizes, OfferedSizesThatFitTheDesktop) {
    const struct {
        Size desktop;
        std::vector<Size> sizes;
    } cases[] = {
        {{1280, 1024}, {{640, 480}, {960, 720}, {1280, 960}}},
        {{1920, 1040}, {{640, 480}, {960, 720}, {1280, 960}}},
        {{1920, 1200}, {{640, 480}, {960, 720}, {1280, 960}}},  // 1600x1200 would leave no room for its frame
        {{1920, 1240}, {{640, 480}, {960, 720}, {1280, 960}}},
        {{2560, 1400}, {{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}}},
        {{3840, 2100}, {{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}, {1920, 1440}}},
        {{800, 450}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window_sizes_that_fit(c.desktop), c.sizes) << c.desktop.width << "x" << c.desktop.height;
    }
    EXPECT_EQ(window_size_label({960, 720}), "Window, 960x720");
}

// The first window is one of the offered sizes: never larger than the display set-up offers.
TEST(WindowSizes, FirstWindowIsTheLargestOfferedSizeThatFits) {
    const struct {
        Size usable;
        Size window;
    } cases[] = {
        {{1920, 1040}, {1280, 960}},
        {{1366, 728}, {640, 480}},
        {{3840, 2100}, {1920, 1440}},
        {{2560, 1400}, {1600, 1200}},
        {{800, 500}, {640, 480}},  // nothing fits with its frame: still 640x480
    };
    for (const auto& c : cases) {
        EXPECT_EQ(initial_window_size(c.usable), c.window) << c.usable.width << "x" << c.usable.height;
    }
}

// A size asked for on the command line: any that fits with its frame, as the offered ones must.
TEST(WindowSizes, AskedForSizeFitsWithItsFrame) {
    const Size usable{1920, 1040};
    EXPECT_TRUE(window_fits({1000, 700}, usable));
    EXPECT_TRUE(window_fits({1920, 976}, usable));
    EXPECT_FALSE(window_fits({1920, 977}, usable));
    EXPECT_FALSE(window_fits({1921, 700}, usable));
    EXPECT_EQ(largest_window_that_fits(usable), (Size{1920, 976}));
    for (const Size offered : window_sizes_that_fit(usable)) EXPECT_TRUE(window_fits(offered, usable));
}

}  // namespace
}  // namespace vx::platform
