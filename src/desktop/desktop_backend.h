// The backend of the reader program on a desktop: an SDL window when a display can be opened,
// otherwise the terminal text screen (so that the start-up's text screens work over ssh).
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/window_settings.h"

namespace vx::platform {

// `settings` apply to the window (the terminal has no use for them). Throws WindowSizeRefused when
// the window's size asked for does not fit the desktop.
std::unique_ptr<Backend> make_desktop_backend(const WindowSettings& settings = {});

}  // namespace vx::platform
