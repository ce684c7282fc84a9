#include "platform/sdl/window_sizes.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

TEST(WindowSizes, OfferedSizesThatFitTheDesktop) {
    const struct {
        Size desktop;
        std::vector<Size> sizes;
    } cases[] = {
        {{1280, 1024}, {{640, 480}, {960, 720}, {1280, 960}}},
        {{1920, 1080}, {{640, 480}, {960, 720}, {1280, 960}}},
        {{1920, 1200}, {{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}}},
        {{2560, 1440}, {{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}, {1920, 1440}}},
        {{800, 450}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(window_sizes_that_fit(c.desktop), c.sizes) << c.desktop.width << "x" << c.desktop.height;
    }
    EXPECT_EQ(window_size_label({960, 720}), "Window, 960x720");
}

TEST(WindowSizes, FirstWindowIsTheLargestWholeMultipleThatFits) {
    const struct {
        Size usable;
        Size window;
    } cases[] = {
        {{1920, 1040}, {1280, 960}},
        {{1366, 728}, {640, 480}},
        {{3840, 2100}, {2560, 1920}},
        {{800, 500}, {640, 480}},  // nothing fits with its frame: still 640x480
    };
    for (const auto& c : cases) {
        EXPECT_EQ(initial_window_size(c.usable), c.window) << c.usable.width << "x" << c.usable.height;
    }
}

}  // namespace
}  // namespace vx::platform
