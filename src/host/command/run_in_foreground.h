// Runs the attached program on the reader's own terminal: what the terminal backend does for the
// command interpreter, where the text screen is that terminal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/command/start_failure.h"

namespace vx::platform {

class Platform;

// The caller has given the terminal its normal mode back. The program inherits the reader's standard
// streams; when `terminal_fd` is a terminal, its process group holds the terminal's foreground until
// it ends. The retrace clock keeps ticking meanwhile. Returns when the program has ended (its exit
// status is not looked at). A program that cannot be started is handed to `on_start_failure` with the
// reason ("NAME: why"): by default a message on the text screen. A close request (SIGTERM) while it
// runs ends the program (SIGTERM, then SIGKILL) and is then passed on.
using StartFailureHandler = std::function<void(Platform& pc, const std::string& reason)>;
void run_in_foreground(Platform& pc, const std::vector<std::string>& argv, int terminal_fd,
                       const StartFailureHandler& on_start_failure = show_start_failure);

}  // namespace vx::platform
