// The anchors of the reader's start-up in its window: the CPU of opening the window backend and
// showing one 640x480 picture, and the CPU of one 64-frame fade of the full palette shown through the
// same backend (the start-up's own work is its CPU less its fades). Prints two lines, in milliseconds:
//   open MS
//   fade MS
// Usage: window_startup_anchor [WIDTH HEIGHT]   (needs a display; the window is 640x480 unless given,
// as the tour's first choice)
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "support/cpu_usage.h"

namespace {

void set_palette_level(vx::platform::Platform& pc, int level) {
    pc.dac_set_write_index(0);
    for (int i = 0; i < 256 * 3; ++i) pc.dac_write(static_cast<std::uint8_t>(((i * 7) & 63) * level / 63));
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace vx::platform;
    const Size size = argc == 3 ? Size{std::atoi(argv[1]), std::atoi(argv[2])} : Size{640, 480};
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: window_startup_anchor [WIDTH HEIGHT]\n");
        return 2;
    }
    const double start = vx::bench::cpu_seconds();
    SdlBackend backend(SdlWindowOptions{size});
    Platform pc(backend, nullptr);
    pc.set_display_mode(2);
    auto window = pc.video_window();
    for (std::size_t i = 0; i < window.size(); ++i) window[i] = static_cast<std::uint8_t>(i * 31 / 640);
    set_palette_level(pc, 63);
    while (backend.frames_presented() == 0) pc.wait_retrace();
    const double opened = vx::bench::cpu_seconds();

    constexpr int fades = 4;
    for (int fade = 0; fade < fades; ++fade) {
        for (int step = 63; step >= 0; --step) {
            set_palette_level(pc, step);
            pc.wait_retrace();
        }
    }
    const double faded = vx::bench::cpu_seconds();
    std::printf("open %.1f\nfade %.1f\n", (opened - start) * 1e3, (faded - opened) * 1e3 / fades);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "window_startup_anchor: %s\n", error.what());
    return 1;
}
