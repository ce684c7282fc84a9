// The module-player kit on libopenmpt: modules are read whole on the program's thread and rendered on
// the output's thread (an audio device's callback, or the headless backend's virtual clock).
//
// States: set up (setup chose the output, rate and style) -> loaded (load) -> playing (start) ->
// loaded (stop) -> nothing (release). The module changes hands between the threads only inside
// Playback; the volume and the song position are the ModulePlayer's two atomics.
#pragma once

#include <memory>
#include <optional>

#include "host/audio/audio_output.h"
#include "host/audio/loaded_module.h"
#include "host/audio/playback.h"
#include "host/audio/replay_settings.h"
#include "platform/module_player.h"

namespace vx::platform::audio {

class OpenmptModulePlayer final : public ModulePlayer {
public:
    explicit OpenmptModulePlayer(std::unique_ptr<AudioOutputs> outputs);
    ~OpenmptModulePlayer() override;

    // The set-up dialogue, then the chosen output is opened. Where it cannot be, the dialogue says so
    // in one line, waits for a key, and the music runs without sound.
    void setup(Platform& pc) override;
    void prepare() override {}
    // Reads the file whole. False when it cannot be opened or libopenmpt does not take it as a module.
    bool load(const std::string& file_name) override;
    void start() override;
    void stop() override;
    void release() override;

    // The set-up without the dialogue (benchmarks, tests): `output` an index of the outputs' names, or
    // none for no sound. Throws AudioOutputUnavailable.
    void configure(std::optional<std::size_t> output, const ReplaySettings& settings);

private:
    std::unique_ptr<AudioOutputs> outputs_;
    ReplaySettings settings_;
    Playback playback_{volume, position};
    std::unique_ptr<LoadedModule> loaded_;  // loaded or stopped, not playing
    // Declared last: destroyed first, so that no render runs while the rest goes away.
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace vx::platform::audio
