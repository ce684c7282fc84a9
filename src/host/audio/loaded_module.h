// One module read into libopenmpt, set up for the replay settings: what the audio thread renders.
// Not thread-safe by itself; Playback (playback.h) hands it between the threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "host/audio/replay_settings.h"

namespace openmpt {
class module;
}

namespace vx::platform::audio {

class LoadedModule {
public:
    // Null when libopenmpt does not take `bytes` as a module.
    static std::unique_ptr<LoadedModule> parse(std::span<const std::uint8_t> bytes, const ReplaySettings& settings);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // Back to the first song position, first row.
    void rewind();
    // Renders `frames` frames of interleaved stereo at the settings' rate into `out` (2 * frames
    // floats, full scale +-1). The song loops for ever: after its last position it goes on with the
    // first, so every frame is filled.
    void render(float* out, std::size_t frames);
    // 1-based number of the song position (order-table entry) now being played.
    std::uint16_t position() const;
    int sample_rate_hz() const { return sample_rate_hz_; }

private:
    LoadedModule(std::unique_ptr<openmpt::module> module, int sample_rate_hz);

    std::unique_ptr<openmpt::module> module_;
    int sample_rate_hz_;
};

}  // namespace vx::platform::audio
