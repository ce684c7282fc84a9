#include "host/own_executable.h"

namespace vx::platform {

std::filesystem::path own_executable() { return "/proc/self/exe"; }

}  // namespace vx::platform
