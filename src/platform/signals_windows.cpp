// The Windows side of the quit signals (signals.h): Ctrl+C and Ctrl+Break in the console ask to quit
// as SIGINT does, closing the console window, logging off and shutting down as SIGTERM does. The
// console's handler runs on a thread of its own; for a close the system ends the process once the
// handler returns, so it waits there while the reader ends in order and leaves through main.
#include <windows.h>

#include <atomic>
#include <csignal>

#include "platform/signals.h"

namespace vx::platform {

namespace {
// Process-wide by nature: the console's handler can reach nothing else.
std::atomic<int> quit_requested{0};

BOOL WINAPI on_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            quit_requested.store(SIGINT);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            quit_requested.store(SIGTERM);
            // The system gives a closing console's process a few seconds; the reader's exit from main
            // ends this thread with the rest.
            Sleep(INFINITE);
            return TRUE;
        default:
            return FALSE;
    }
}
}  // namespace

void install_quit_signal_handlers() {
    quit_requested.store(0);
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

bool quit_signal_received() { return quit_requested.load() != 0; }

int quit_signal_number() { return quit_requested.load(); }

}  // namespace vx::platform
