// A running program on the virtual PC's text screen, the part of run_on_text_screen that is the same
// on every system: its output is shown as it comes, the keys typed are passed on, and while a run on
// a virtual clock settles, real time passes until the program's output is quiet. The system's side
// (run_on_text_screen.cpp, run_on_text_screen_windows.cpp) starts the program and says how it is
// read, written, waited for and ended.
#pragma once

#include <string>
#include <string_view>

#include "host/command/run_on_text_screen.h"

namespace vx::platform {

class Platform;

class TextScreenProgram {
public:
    virtual ~TextScreenProgram() = default;
    // What the program has written since the last call, without waiting.
    virtual std::string read_available() = 0;
    virtual bool has_exited() = 0;
    // Waits a little (about 10 ms) or until the program writes more.
    virtual void wait_for_output() = 0;
    // Passes the keys typed (often none) to the program; returns what the screen shows for them
    // beyond the program's own output.
    virtual std::string type(std::string_view keys) = 0;
    // Ends the program and whatever it started.
    virtual void end() = 0;
};

// Shows the program's output and passes the keys typed until it has ended. A close request (or a
// script's end) while it runs ends the program first and is then passed on.
void show_on_text_screen(Platform& pc, TextScreenProgram& program, const CommandPacing& pacing);

}  // namespace vx::platform
