// The desktop's sound outputs: SDL's default audio device and the devices SDL lists by name. A device
// is opened for 16-bit stereo at the replay rate (SDL converts when the hardware wants another format)
// and calls back on SDL's audio thread, which renders the playing module.
#pragma once

#include <string>

#include "host/audio/audio_output.h"

namespace vx::platform::audio {

class SdlAudioOutputs final : public AudioOutputs {
public:
    // Starts SDL's audio subsystem; when it does not start, every device's open reports why.
    SdlAudioOutputs();
    ~SdlAudioOutputs() override;
    SdlAudioOutputs(const SdlAudioOutputs&) = delete;
    SdlAudioOutputs& operator=(const SdlAudioOutputs&) = delete;

    // "default audio device", then the devices SDL names.
    std::vector<std::string> names() override;
    std::unique_ptr<AudioOutput> open(std::size_t index, int sample_rate_hz, Playback& playback) override;
    std::unique_ptr<AudioOutput> open_silent(int sample_rate_hz, Playback& playback) override;

private:
    bool started_ = false;
    std::string start_error_;
};

}  // namespace vx::platform::audio
