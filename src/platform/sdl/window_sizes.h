// The window sizes the display set-up offers: 640x480 and its multiples by 1.5, 2, 2.5 and 3, as
// far as they fit the desktop.
#pragma once

#include <string>
#include <vector>

#include "platform/sdl/letterbox.h"

namespace vx::platform {

std::vector<Size> window_sizes_that_fit(Size desktop);

// The largest of 640x480's whole multiples that fits `usable` (the desktop without its panels), at
// least 640x480: the window's first size.
Size initial_window_size(Size usable);

std::string window_size_label(Size size);

}  // namespace vx::platform
