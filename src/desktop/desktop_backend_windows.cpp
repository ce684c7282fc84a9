// The Windows side of the desktop backend (desktop_backend.h): always the window. Windows has no
// terminal to fall back to; a window that cannot be made is a fatal error with SDL's reason.
#include "backends/sdl/sdl_backend.h"
#include "desktop/desktop_backend.h"

namespace vx::platform {

std::unique_ptr<Backend> make_desktop_backend(const WindowSettings& settings) {
    SdlWindowOptions options;
    options.scaling = settings.scaling;
    options.requested_size = settings.size;
    try {
        return std::make_unique<SdlBackend>(options);
    } catch (const DisplayUnavailable& reason) {
        throw std::runtime_error(std::string("no window: ") + reason.what());
    }
}

}  // namespace vx::platform
