// CPU used while the reader waits for a click in its window with module 1 playing: the mouse-driver
// wait of the SDL backend with the module player rendering on SDL's audio thread, beside the anchor,
// the same wait with the music stopped. Both run for the same wall time in one process and are
// printed as a percentage of one core (user + system time, every thread).
//
// Usage: audio_idle_cpu [seconds]   (default 10; needs a display, e.g. a virtual X server; run.sh)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>

#include <SDL.h>

#include "backends/sdl/sdl_backend.h"
#include "busy_module.h"
#include "host/audio/openmpt_module_player.h"
#include "platform/platform.h"
#include "support/cpu_usage.h"

int main(int argc, char** argv) {
    using namespace vx::platform;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: audio_idle_cpu [seconds > 0]\n");
        return 2;
    }
    try {
        const auto module_file = std::filesystem::temp_directory_path() / "audio_idle_cpu.mod";
        const auto bytes = vx::bench::busy_module();
        std::ofstream(module_file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        SdlBackend backend(SdlWindowOptions{Size{1280, 960}});
        Platform pc(backend, nullptr);
        auto* player = dynamic_cast<audio::OpenmptModulePlayer*>(&pc.module_player());
        if (player == nullptr) throw std::runtime_error("the desktop's module player is not the libopenmpt one");
        pc.set_display_mode(2);
        for (std::size_t i = 0; i < Vga::svga_screen_bytes; ++i) pc.vga().svga_screen()[i] = static_cast<std::uint8_t>(i / 640);
        for (int i = 0; i < 768; ++i) pc.dac_write(static_cast<std::uint8_t>(i / 12));
        pc.mouse_reset();
        for (int tick = 0; tick < 30; ++tick) pc.wait_retrace();

        std::printf("audio_idle_cpu: video driver %s, %.1f s each, 44,100 Hz\n",
                    backend.display_info().video_driver.c_str(), seconds);
        for (const auto& style : audio::replay_styles) {
            player->configure(0, audio::ReplaySettings{44'100, style.style});
            pc.player_prepare();
            if (!pc.player_load(module_file.string())) throw std::runtime_error(module_file.string() + ": cannot load");
            pc.player_volume(63);
            pc.player_start();
            const double with_music = vx::bench::percent_of_one_core(seconds, [&] { pc.mouse_read(); });
            const std::uint16_t position = pc.player_position();
            pc.player_stop();
            pc.player_release();
            std::printf("audio_idle_cpu: waiting for a click, module playing, %-30s %6.2f %% of one core (position %u)\n",
                        std::string(style.label).append(":").c_str(), with_music, position);
        }
        const double without = vx::bench::percent_of_one_core(seconds, [&] { pc.mouse_read(); });
        std::filesystem::remove(module_file);
        std::printf("audio_idle_cpu: anchor, the same wait, music stopped:                  %6.2f %% of one core\n", without);
        std::printf("audio_idle_cpu: audio driver %s\n", SDL_GetCurrentAudioDriver());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "audio_idle_cpu: %s\n", error.what());
        return 1;
    }
}
