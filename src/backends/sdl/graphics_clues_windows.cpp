// The Windows side of the renderer's clues (graphics_clues.h): SDL's driver and the hint. There are no
// device files or X server to ask, and none is needed: every Windows has a Direct3D device (WARP,
// Direct3D's own software rasteriser, where there is no GPU), so the accelerated renderer is chosen
// unless SDL_RENDER_DRIVER says otherwise.
#include "backends/sdl/graphics_clues.h"

namespace vx::platform {

GraphicsClues gather_graphics_clues(SDL_Window*) {
    GraphicsClues clues;
    const char* driver = SDL_GetCurrentVideoDriver();
    clues.video_driver = driver != nullptr ? driver : "";
    if (const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER)) clues.requested_renderer = requested;
    clues.gpu_device_opens = true;
    return clues;
}

}  // namespace vx::platform
