#include "host/command/run_on_text_screen.h"

#include <poll.h>
#include <time.h>

#include <optional>

#include "host/command/child_process.h"
#include "host/command/pseudo_terminal.h"
#include "host/command/text_screen_program.h"

namespace vx::platform {

namespace {

// The program on a pseudo-terminal: the terminal echoes the keys itself.
class TerminalProgram final : public TextScreenProgram {
public:
    TerminalProgram(PseudoTerminal& terminal, ChildProcess& program) : terminal_(terminal), program_(program) {}

    std::string read_available() override { return terminal_.read_available(); }
    bool has_exited() override { return program_.has_exited(); }
    void wait_for_output() override {
        pollfd ready{terminal_.master_fd(), POLLIN, 0};
        poll(&ready, 1, 10);
        if ((ready.revents & POLLIN) == 0 && (ready.revents & POLLHUP) != 0) {
            // Nobody holds the terminal any more, but the program has not ended yet: no busy loop.
            const timespec ten_milliseconds{0, 10'000'000};
            nanosleep(&ten_milliseconds, nullptr);
        }
    }
    std::string type(std::string_view keys) override {
        terminal_.type(keys);  // also what the terminal could not take before
        return {};
    }
    void end() override { program_.end(); }

private:
    PseudoTerminal& terminal_;
    ChildProcess& program_;
};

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
    TerminalProgram running(terminal, *program);
    show_on_text_screen(pc, running, pacing);
}

}  // namespace vx::platform
