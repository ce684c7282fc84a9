// Runs the attached program with the virtual PC's text screen as its terminal: what the window and
// the headless backends do for the command interpreter. The program runs on a pseudo-terminal; its
// output appears on the 80x25 text screen, the keys typed reach it, and the retrace clock keeps
// ticking (frames are shown, the input points come round) until it ends.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/command/start_failure.h"

namespace vx::platform {

class Platform;

struct CommandPacing {
    // For a run on a virtual clock: after the start and after each key typed, wait in real time until
    // the program's output has been quiet this long or the program has ended (but no longer than
    // `longest_settle`), so that the next input point sees what the program made of its input.
    std::optional<std::chrono::milliseconds> settle_quiet;
    std::chrono::milliseconds longest_settle{3000};
};

// Returns when the program has ended; its exit status is not looked at. A program that cannot be
// started leaves a message on the text screen for two seconds and the call returns. A close request
// (or a script's end) while it runs ends the program (SIGTERM, then SIGKILL) and is then passed on.
void run_on_text_screen(Platform& pc, const std::vector<std::string>& argv, const CommandPacing& pacing = {});

}  // namespace vx::platform
