#include "platform/sdl/window_sizes.h"

#include <algorithm>
#include <array>

namespace vx::platform {

namespace {

// Keep these ascending: initial_window_size takes the last one that fits as the largest.
constexpr std::array<Size, 5> offered_sizes{{{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}, {1920, 1440}}};
// Room left for the window's title bar and frame.
constexpr int decoration_allowance = 64;

}  // namespace

std::vector<Size> window_sizes_that_fit(Size desktop) {
    std::vector<Size> sizes;
    for (const Size size : offered_sizes) {
        if (size.width <= desktop.width && size.height <= desktop.height) sizes.push_back(size);
    }
    return sizes;
}

Size initial_window_size(Size usable) {
    const int scale = std::max(1, std::min(usable.width / 640, (usable.height - decoration_allowance) / 480));
    return {640 * scale, 480 * scale};
}

std::string window_size_label(Size size) {
    return "Window, " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace vx::platform
