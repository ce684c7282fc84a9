// Which of SDL's renderers draws the window. Where OpenGL is only a software rasteriser (Mesa's
// llvmpipe or softpipe: every machine without a GPU, a virtual X server, CI) its renderer costs
// ~100 MB of memory, a dozen threads and a JIT at start-up for a 640x480 picture; SDL's software
// renderer, blitting into the window's own shared-memory image, does the same work for a fraction.
// Where a GPU serves, the accelerated renderer scales for free.
//
// The choice is made from clues that cost nothing to gather (no OpenGL is loaded to find out).
#pragma once

#include <optional>
#include <string>

namespace vx::platform {

enum class RenderPath { software, accelerated };

struct GraphicsClues {
    // SDL's video driver: x11, wayland, kmsdrm, dummy, ...
    std::string video_driver;
    // SDL_RENDER_DRIVER as the user set it (their choice is kept).
    std::optional<std::string> requested_renderer;
    // LIBGL_ALWAYS_SOFTWARE and GALLIUM_DRIVER as set in the environment.
    std::optional<std::string> libgl_always_software;
    std::optional<std::string> gallium_driver;
    // A GPU device the process can open: a DRM render node, or NVIDIA's own device.
    bool gpu_device_opens = false;
    // On X11: whether the X server offers direct rendering (DRI3, DRI2 or NVIDIA's GLX). A server
    // without it (Xvfb, Xvnc) gets software OpenGL only.
    std::optional<bool> x_server_direct_rendering;
};

RenderPath choose_render_path(const GraphicsClues& clues);

const char* render_path_name(RenderPath path);

}  // namespace vx::platform
