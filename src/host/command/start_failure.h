// What the text screen shows when the attached program cannot be started. Shared by every backend:
// those that run programs (run_on_text_screen.h) and the web page, which cannot.
#pragma once

#include <string>

namespace vx::platform {

class Platform;

// The message for a program that cannot be started: "Cannot start " and the reason ("NAME: why").
std::string start_failure_message(const std::string& reason);

// That message on the text screen and in the trace, held for two seconds.
void show_start_failure(Platform& pc, const std::string& reason);

}  // namespace vx::platform
