#include "backends/sdl/window_sizes.h"

#include <algorithm>
#include <array>

namespace vx::platform {

namespace {

constexpr std::array<Size, 5> offered_sizes{{{640, 480}, {960, 720}, {1280, 960}, {1600, 1200}, {1920, 1440}}};
// Room left for the window's title bar and frame.
constexpr int decoration_allowance = 64;

}  // namespace

bool window_fits(Size size, Size usable) {
    return size.width <= usable.width && size.height + decoration_allowance <= usable.height;
}

Size largest_window_that_fits(Size usable) { return {usable.width, usable.height - decoration_allowance}; }

std::vector<Size> window_sizes_that_fit(Size usable) {
    std::vector<Size> sizes;
    for (const Size size : offered_sizes) {
        if (window_fits(size, usable)) sizes.push_back(size);
    }
    return sizes;
}

Size initial_window_size(Size usable) {
    const std::vector<Size> sizes = window_sizes_that_fit(usable);
    return sizes.empty() ? offered_sizes.front() : sizes.back();
}

std::string window_size_label(Size size) {
    return "Window, " + std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace vx::platform
