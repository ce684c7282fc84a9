#include "backends/sdl/render_path.h"

#include <gtest/gtest.h>

namespace vx::platform {
namespace {

GraphicsClues desktop_with_gpu() {
    GraphicsClues clues;
    clues.video_driver = "x11";
    clues.gpu_device_opens = true;
    // This clue is optional: the Wayland row resets it, and unset must not be taken for the false
    // that selects software on X.
    clues.x_server_direct_rendering = true;
    return clues;
}

TEST(RenderPath, SoftwareWhereOpenGLWouldBeASoftwareRasteriser) {
    const struct {
        const char* machine;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(GraphicsClues&);
        RenderPath expected;
    } cases[] = {
        {"an X desktop with a GPU", [](GraphicsClues&) {}, RenderPath::accelerated},
        {"Wayland with a GPU", [](GraphicsClues& c) { c.video_driver = "wayland"; c.x_server_direct_rendering.reset(); }, RenderPath::accelerated},
        {"a virtual X server (no DRI)", [](GraphicsClues& c) { c.x_server_direct_rendering = false; }, RenderPath::software},
        {"no GPU device to open", [](GraphicsClues& c) { c.gpu_device_opens = false; }, RenderPath::software},
        {"Mesa told to render in software", [](GraphicsClues& c) { c.libgl_always_software.emplace("1"); }, RenderPath::software},
        {"LIBGL_ALWAYS_SOFTWARE=0", [](GraphicsClues& c) { c.libgl_always_software.emplace("0"); }, RenderPath::accelerated},
        {"llvmpipe named", [](GraphicsClues& c) { c.gallium_driver.emplace("llvmpipe"); }, RenderPath::software},
        {"softpipe named", [](GraphicsClues& c) { c.gallium_driver.emplace("SOFTPIPE"); }, RenderPath::software},
        {"a hardware gallium driver named", [](GraphicsClues& c) { c.gallium_driver.emplace("radeonsi"); }, RenderPath::accelerated},
        {"SDL's dummy driver", [](GraphicsClues& c) { c.video_driver = "dummy"; }, RenderPath::software},
        {"the user asks for software", [](GraphicsClues& c) { c.requested_renderer.emplace("software"); }, RenderPath::software},
        {"the user asks for OpenGL under Xvfb",
         [](GraphicsClues& c) { c.requested_renderer.emplace("opengl"); c.x_server_direct_rendering = false; c.gpu_device_opens = false; },
         RenderPath::accelerated},
    };
    for (const auto& c : cases) {
        // Built anew for each row, so one row's change cannot reach the next.
        GraphicsClues clues = desktop_with_gpu();
        c.change(clues);
        EXPECT_EQ(choose_render_path(clues), c.expected) << c.machine;
    }
}

}  // namespace
}  // namespace vx::platform
