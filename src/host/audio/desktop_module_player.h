// The module player of a desktop run, the window's and the terminal's alike: libopenmpt playing
// through SDL's audio devices.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/module_player.h"

namespace vx::platform {

std::unique_ptr<ModulePlayer> make_desktop_module_player();

// The sound outputs its set-up lists (before "no sound"), as it would list them now.
std::vector<std::string> desktop_sound_output_names();

}  // namespace vx::platform
