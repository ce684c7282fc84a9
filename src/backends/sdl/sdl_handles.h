// Owning handles for SDL's objects, and the video subsystem's lifetime.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx::platform {

// No window can be opened here (no display, no video driver): the caller falls back to the terminal.
struct DisplayUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The desktop entry's name (packaging/), which is also the window's class.
inline constexpr const char* window_class = "hu.vortamellix.Reader44";

// SDL's message for the call that just failed, after `what`.
inline std::string sdl_failure(const std::string& what) { return what + ": " + SDL_GetError(); }

// SDL's video subsystem, started for as long as the object lives. SDL keeps its hands off SIGINT and
// SIGTERM: the platform's own handlers turn them into a close request. With no display SDL falls back
// to drivers that show nothing (offscreen, dummy); those count as no display unless SDL_VIDEODRIVER
// asks for one by name (as the tests do).
class SdlVideo {
public:
    SdlVideo() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window's class (X11) and application id (Wayland): the desktop entry's StartupWMClass, so
        // that a dock matches the window to its icon. A class the user set is kept.
#ifndef _WIN32
        setenv("SDL_VIDEO_X11_WMCLASS", window_class, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", window_class, 0);
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw DisplayUnavailable(sdl_failure("SDL video"));
        const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
        const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        const bool shows_nothing = driver == "offscreen" || driver == "dummy";
        if (shows_nothing && (requested == nullptr || std::string(requested).find(driver) == std::string::npos)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw DisplayUnavailable("no display: SDL found only its " + driver + " video driver");
        }
    }
    ~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlRendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlWindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlRendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SdlTextureHandle = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace vx::platform
