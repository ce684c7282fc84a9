#include "host/command/run_in_foreground.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <optional>

#include "host/command/child_process.h"
#include "platform/platform.h"

namespace vx::platform {

namespace {

// Gives the terminal's foreground back to the reader's process group when the program is done.
class ForegroundReturn {
public:
    explicit ForegroundReturn(int terminal_fd) : terminal_fd_(terminal_fd) {}
    ~ForegroundReturn() { give_back(); }
    ForegroundReturn(const ForegroundReturn&) = delete;
    ForegroundReturn& operator=(const ForegroundReturn&) = delete;

    void give_back() noexcept {
        if (terminal_fd_ < 0) return;
        // From a background group this would raise SIGTTOU, which would stop the reader.
        sigset_t terminal_output, previous;
        sigemptyset(&terminal_output);
        sigaddset(&terminal_output, SIGTTOU);
        pthread_sigmask(SIG_BLOCK, &terminal_output, &previous);
        tcsetpgrp(terminal_fd_, getpgrp());
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        terminal_fd_ = -1;
    }

private:
    int terminal_fd_;
};

}  // namespace

void run_in_foreground(Platform& pc, const std::vector<std::string>& argv, int terminal_fd,
                       const StartFailureHandler& on_start_failure) {
    const int foreground_fd = isatty(terminal_fd) == 1 ? terminal_fd : -1;
    // Before the start: a child that took the foreground and then failed to exec has to give it back too.
    ForegroundReturn foreground(foreground_fd);
    std::optional<ChildProcess> program;
    try {
        program.emplace(argv, ChildStreams{.foreground_terminal_fd = foreground_fd, .environment_overrides = {}});
    } catch (const ProgramStartError& error) {
        foreground.give_back();
        on_start_failure(pc, error.what());
        return;
    }
    try {
        while (!program->has_exited()) {
            pc.pump_input(InputPoint::waiting);
            pc.wait_retrace();
        }
    } catch (...) {
        program->end();
        foreground.give_back();
        pc.trace_event("run stopped");
        throw;
    }
}

}  // namespace vx::platform
