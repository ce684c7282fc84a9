#include "backends/character/character_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "host/audio/openmpt_module_player.h"
#include "host/audio/sdl_audio_outputs.h"
#include "host/command/run_in_foreground.h"
#include "platform/null_module_player.h"
#include "platform/platform.h"

namespace vx::character_reader {

std::uint64_t CharacterBackend::now_us() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - origin_).count());
}

void CharacterBackend::wait_until(std::uint64_t deadline_us) {
    const std::uint64_t now = now_us();
    if (now >= deadline_us) return;
    // Rounded up, so that a wait just short of the deadline does not spin; a signal ends it early.
    poll(nullptr, 0, static_cast<int>(std::min<std::uint64_t>((deadline_us - now + 999) / 1000, INT_MAX)));
}

void CharacterBackend::run_command(platform::Platform& pc, const std::vector<std::string>& argv) {
    start_failure_.reset();
    platform::run_in_foreground(pc, argv, STDIN_FILENO, [this](platform::Platform& running, const std::string& reason) {
        start_failure_ = platform::start_failure_message(reason);
        running.trace_event("run failed: " + *start_failure_);
    });
}

std::unique_ptr<platform::ModulePlayer> CharacterBackend::make_module_player() {
    if (!music_) return std::make_unique<platform::NullModulePlayer>();
    return std::make_unique<platform::audio::OpenmptModulePlayer>(std::make_unique<platform::audio::SdlAudioOutputs>());
}

}  // namespace vx::character_reader
