#include "backends/sdl/render_path.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vx::platform {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Mesa reads LIBGL_ALWAYS_SOFTWARE as a boolean: set and not false.
bool set_true(const std::optional<std::string>& value) {
    if (!value) return false;
    const std::string v = lower(*value);
    return !v.empty() && v != "0" && v != "false" && v != "no" && v != "off";
}

bool software_gallium_driver(const std::optional<std::string>& driver) {
    if (!driver) return false;
    constexpr std::array<const char*, 3> software{"llvmpipe", "softpipe", "swr"};
    const std::string d = lower(*driver);
    return std::find(software.begin(), software.end(), d) != software.end();
}

}  // namespace

RenderPath choose_render_path(const GraphicsClues& clues) {
    if (clues.requested_renderer && !clues.requested_renderer->empty()) {
        return lower(*clues.requested_renderer) == "software" ? RenderPath::software : RenderPath::accelerated;
    }
    if (clues.video_driver == "dummy" || clues.video_driver == "offscreen") return RenderPath::software;
    if (set_true(clues.libgl_always_software) || software_gallium_driver(clues.gallium_driver)) {
        return RenderPath::software;
    }
    if (!clues.gpu_device_opens) return RenderPath::software;
    if (clues.x_server_direct_rendering && !*clues.x_server_direct_rendering) return RenderPath::software;
    return RenderPath::accelerated;
}

const char* render_path_name(RenderPath path) {
    return path == RenderPath::software ? "software" : "accelerated";
}

}  // namespace vx::platform
