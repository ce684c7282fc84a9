// The window sizes the display set-up offers: 640x480 and its multiples by 1.5, 2, 2.5 and 3, as
// far as they fit the desktop's usable area (without its panels) with room for the window's frame.
#pragma once

#include <string>
#include <vector>

#include "backends/sdl/letterbox.h"

namespace vx::platform {

// Whether a window of `size` fits `usable` with room for its frame; the largest that does.
bool window_fits(Size size, Size usable);
Size largest_window_that_fits(Size usable);

std::vector<Size> window_sizes_that_fit(Size usable);

// The window's first size: the largest offered size that fits `usable`, at least 640x480.
Size initial_window_size(Size usable);

std::string window_size_label(Size size);

}  // namespace vx::platform
