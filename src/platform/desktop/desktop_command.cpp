#include <stdexcept>

#include "platform/desktop/desktop_services.h"

namespace vx::platform {

void run_desktop_command(Platform&, const std::vector<std::string>& argv) {
    throw std::runtime_error("cannot run " + argv.front() + ": running programs is not built yet");
}

}  // namespace vx::platform
