// CPU used while the reader waits for a click in its window: the program's busy loop over the mouse
// driver (Platform::mouse_read on the SDL backend, which blocks on the event queue between frames),
// beside the anchor, the same wait written as a busy poll of SDL's event queue. Both run for the same
// wall time in one process and are printed as a percentage of one core (user + system time).
//
// Usage: bench_idle_cpu [seconds]   (default 10; needs a display, e.g. a virtual X server)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

#include "backends/sdl/sdl_backend.h"
#include "platform/platform.h"
#include "support/cpu_usage.h"

int main(int argc, char** argv) {
    using namespace vx::platform;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: bench_idle_cpu [seconds > 0]\n");
        return 2;
    }
    try {
        SdlBackend backend(SdlWindowOptions{Size{1280, 960}});
        Platform pc(backend, nullptr);
        // The menu's situation: 640x480 with a picture on screen, the mouse driver set up.
        pc.set_display_mode(2);
        for (std::size_t i = 0; i < Vga::svga_screen_bytes; ++i) pc.vga().svga_screen()[i] = static_cast<std::uint8_t>(i / 640);
        for (int i = 0; i < 768; ++i) pc.dac_write(static_cast<std::uint8_t>(i / 12));
        pc.mouse_reset();
        pc.mouse_set_horizontal_range(0, 1247);
        pc.mouse_set_vertical_range(0, 944);
        // The picture is on screen before the wait starts: its first present is not part of the wait.
        for (int tick = 0; tick < 30; ++tick) pc.wait_retrace();

        const std::uint64_t presented_before = backend.frames_presented();
        const double waiting = vx::bench::percent_of_one_core(seconds, [&] { pc.mouse_read(); });
        const std::uint64_t presented_while_waiting = backend.frames_presented() - presented_before;
        const double busy = vx::bench::percent_of_one_core(seconds, [] {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
        });
        std::printf("idle_cpu: video driver %s, %.1f s each\n", backend.display_info().video_driver.c_str(), seconds);
        std::printf("idle_cpu: waiting for a click (mouse_read loop):  %6.2f %% of one core (target <= 0.3 %%)\n", waiting);
        std::printf("idle_cpu: anchor, busy SDL_PollEvent loop:        %6.2f %% of one core\n", busy);
        std::printf("idle_cpu: frames presented while waiting: %llu (nothing changed)\n",
                    static_cast<unsigned long long>(presented_while_waiting));
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_idle_cpu: %s\n", error.what());
        return 1;
    }
}
