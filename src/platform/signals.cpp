#include "platform/signals.h"

#include <atomic>
#include <csignal>

namespace vx::platform {

namespace {
// Process-wide by nature: a signal handler can reach nothing else.
std::atomic<bool> quit_requested{false};

extern "C" void on_quit_signal(int) { quit_requested.store(true); }
}  // namespace

void install_quit_signal_handlers() {
    quit_requested.store(false);
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool quit_signal_received() { return quit_requested.load(); }

}  // namespace vx::platform
