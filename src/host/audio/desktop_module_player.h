// The module player of a desktop run, the window's and the terminal's alike: libopenmpt playing
// through SDL's audio devices.
#pragma once

#include <memory>

#include "platform/module_player.h"

namespace vx::platform {

std::unique_ptr<ModulePlayer> make_desktop_module_player();

}  // namespace vx::platform
