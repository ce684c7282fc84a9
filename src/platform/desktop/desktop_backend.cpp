#include "platform/desktop/desktop_backend.h"

#include <unistd.h>

#include <cstdio>

#include "platform/sdl/sdl_backend.h"
#include "platform/terminal/terminal_backend.h"

namespace vx::platform {

std::unique_ptr<Backend> make_desktop_backend() {
    try {
        return std::make_unique<SdlBackend>();
    } catch (const DisplayUnavailable& reason) {
        // Expected over ssh or on a server; said once, in case a display was meant to be there.
        std::fprintf(stderr, "No window (%s): the text screen is this terminal.\n", reason.what());
        return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
    }
}

}  // namespace vx::platform
