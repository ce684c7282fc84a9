#include "host/command/run_on_text_screen.h"

#include <poll.h>
#include <time.h>

#include "host/command/child_process.h"
#include "host/command/pseudo_terminal.h"
#include "host/command/text_screen_output.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

// The BIOS keys typed since the last look, as the program's keyboard bytes. Keys without a character
// code (the arrows, the function keys) have nothing to type.
std::string take_typed_keys(InputState& input) {
    std::string keys;
    while (!input.bios_keys.empty()) {
        if (input.bios_keys.front() != 0) keys += static_cast<char>(input.bios_keys.front());
        input.bios_keys.pop_front();
    }
    return keys;
}

void settle(PseudoTerminal& terminal, ChildProcess& program, TextScreenOutput& screen, const CommandPacing& pacing) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point last_output = start;
    for (;;) {
        const std::string output = terminal.read_available();
        const Clock::time_point now = Clock::now();
        if (!output.empty()) {
            screen.write(output);
            last_output = now;
        }
        if (program.has_exited() || now - last_output >= *pacing.settle_quiet || now - start >= pacing.longest_settle) {
            return;
        }
        pollfd ready{terminal.master_fd(), POLLIN, 0};
        poll(&ready, 1, 10);
        if ((ready.revents & POLLIN) == 0 && (ready.revents & POLLHUP) != 0) {
            // Nobody holds the terminal any more, but the program has not ended yet: no busy loop.
            const timespec ten_milliseconds{0, 10'000'000};
            nanosleep(&ten_milliseconds, nullptr);
        }
    }
}

}  // namespace

void run_on_text_screen(Platform& pc, const std::vector<std::string>& argv, const CommandPacing& pacing) {
    PseudoTerminal terminal;
    std::optional<ChildProcess> program;
    try {
        // The text screen understands no terminal's control sequences.
        program.emplace(argv, ChildStreams{.terminal_fd = terminal.slave_fd(), .environment_overrides = {"TERM=dumb"}});
    } catch (const ProgramStartError& error) {
        show_start_failure(pc, error.what());
        return;
    }
    terminal.close_slave();
    TextScreenOutput screen(pc.vga());
    if (pacing.settle_quiet) settle(terminal, *program, screen, pacing);
    try {
        for (;;) {
            screen.write(terminal.read_available());
            if (program->has_exited()) break;
            pc.pump_input(InputPoint::key_read);
            const std::string keys = take_typed_keys(pc.input());
            terminal.type(keys);  // also what the terminal could not take before
            if (!keys.empty() && pacing.settle_quiet) settle(terminal, *program, screen, pacing);
            pc.wait_retrace();
        }
    } catch (...) {
        // The window was closed or the reader told to quit: the program ends first, then the reader.
        program->end();
        pc.trace_event("run stopped");
        throw;
    }
    screen.write(terminal.read_available());
}

}  // namespace vx::platform
