/*
 * Keeps the pointer position inside two ranges: a change of position or range is stored first and
 * clamped afterwards, and a reset restores the full-screen ranges with the pointer centred at (639
 * + 1) / 2 = 320 across.
 */
#include "platform/mouse_driver.h"

#include <algorithm>
#include <utility>

namespace vx::platform {

void MouseDriver::reset() {
    visible_ = false;
    min_x_ = 0;
    max_x_ = default_max_x;
    min_y_ = 0;
    max_y_ = default_max_y;
    x_ = (default_max_x + 1) / 2;
    y_ = (default_max_y + 1) / 2;
}

void MouseDriver::clamp() {
    x_ = std::clamp(x_, min_x_, max_x_);
    y_ = std::clamp(y_, min_y_, max_y_);
}

void MouseDriver::set_position(int x, int y) {
    x_ = x;
    y_ = y;
    clamp();
}

void MouseDriver::set_horizontal_range(int min, int max) {
    // std::clamp needs a low bound no greater than the high one, so the ends are ordered before
    // they are stored.
    if (min > max) std::swap(min, max);
    min_x_ = min;
    max_x_ = max;
    clamp();
}

void MouseDriver::set_vertical_range(int min, int max) {
    if (min > max) std::swap(min, max);
    min_y_ = min;
    max_y_ = max;
    clamp();
}

}  // namespace vx::platform
