#include "backends/sdl/graphics_clues.h"

#include <SDL_syswm.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#if VX_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace vx::platform {

namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool opens(const std::filesystem::path& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool gpu_device_opens() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD") && opens(entry.path())) return true;
    }
    return opens("/dev/nvidiactl");
}

std::optional<bool> x_server_direct_rendering(SDL_Window* window) {
#if VX_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    Display* display = info.info.x11.display;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(display, extension, &opcode, &event, &error)) return true;
    }
    return false;
#else
    (void)window;
    return std::nullopt;
#endif
}

}  // namespace

GraphicsClues gather_graphics_clues(SDL_Window* window) {
    GraphicsClues clues;
    const char* driver = SDL_GetCurrentVideoDriver();
    clues.video_driver = driver != nullptr ? driver : "";
    if (const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) clues.requested_renderer = requested;
    clues.libgl_always_software = environment("LIBGL_ALWAYS_SOFTWARE");
    clues.gallium_driver = environment("GALLIUM_DRIVER");
    clues.gpu_device_opens = gpu_device_opens();
    clues.x_server_direct_rendering = x_server_direct_rendering(window);
    return clues;
}

}  // namespace vx::platform
