#include "desktop/desktop_backend.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "backends/sdl/sdl_backend.h"
#include "backends/terminal/terminal_backend.h"

namespace vx::platform {

namespace {

bool names_a_display(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Backend> make_desktop_backend(const WindowSettings& settings) {
    // Nothing names a display (over ssh, on a server): the terminal at once, without a word, and
    // without SDL's video drivers trying to connect (their libraries write to standard error).
    if (!names_a_display("DISPLAY") && !names_a_display("WAYLAND_DISPLAY")) {
        return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
    }
    try {
        SdlWindowOptions options;
        options.scaling = settings.scaling;
        options.requested_size = settings.size;
        options.remembered = settings.remembered;
        return std::make_unique<SdlBackend>(options);
    } catch (const DisplayUnavailable& reason) {
        // A display was named but cannot be used: said once, since one was meant to be there.
        std::fprintf(stderr, "No window (%s): the text screen is this terminal.\n", reason.what());
        return std::make_unique<TerminalBackend>(STDIN_FILENO, STDOUT_FILENO);
    }
}

}  // namespace vx::platform
