// The file of the running program, where an issue's reader finds its own data block.
#pragma once

#include <filesystem>

namespace vx::platform {

// A path that opens the running program's file (on Linux /proc/self/exe, which opens it even when it
// was started through a link or has been renamed since; on Windows the module's file name that
// GetModuleFileNameW gives, in own_executable_windows.cpp). Throws vx::FatalError when the system
// does not tell.
std::filesystem::path own_executable();

}  // namespace vx::platform
