// The backend of the reader program on a desktop: an SDL window when a display can be opened,
// otherwise the terminal text screen (so that the start-up's text screens work over ssh).
#pragma once

#include <memory>

#include "platform/backend.h"

namespace vx::platform {

std::unique_ptr<Backend> make_desktop_backend();

}  // namespace vx::platform
