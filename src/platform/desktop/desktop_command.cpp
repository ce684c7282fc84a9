/*
 * Runs the program with default pacing, so without the settling waits.
 */
#include "platform/command/run_on_text_screen.h"
#include "platform/desktop/desktop_services.h"

namespace vx::platform {

void run_desktop_command(Platform& pc, const std::vector<std::string>& argv) { run_on_text_screen(pc, argv); }

}  // namespace vx::platform
