// What the window and the terminal backends share beyond the screen and the keys: the module player
// and the command interpreter of a desktop run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/module_player.h"

namespace vx::platform {

class Platform;

std::unique_ptr<ModulePlayer> make_desktop_module_player();

// Runs the attached program (argv[0] a file in the current folder) with the text screen as its
// terminal.
void run_desktop_command(Platform& pc, const std::vector<std::string>& argv);

}  // namespace vx::platform
