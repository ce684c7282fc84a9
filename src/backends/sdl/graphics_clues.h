// Gathers the clues for the renderer's choice (render_path.h) from the environment, the device files
// and the window's X server.
#pragma once

#include <SDL.h>

#include "backends/sdl/render_path.h"

namespace vx::platform {

GraphicsClues gather_graphics_clues(SDL_Window* window);

}  // namespace vx::platform
