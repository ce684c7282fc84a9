#include "platform/signals.h"

#include <atomic>
#include <csignal>

namespace vx::platform {

namespace {
// Process-wide by nature: a signal handler can reach nothing else.
std::atomic<int> quit_requested{0};

extern "C" void on_quit_signal(int signal_number) { quit_requested.store(signal_number); }
}  // namespace

void install_quit_signal_handlers() {
    quit_requested.store(0);
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Past a file-size limit (ulimit -f) a write fails with EFBIG instead of killing the process, so
    // that it takes the fatal-error way out like a full disk, and no temporary file is left behind.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

bool quit_signal_received() { return quit_requested.load() != 0; }

int quit_signal_number() { return quit_requested.load(); }

}  // namespace vx::platform
