// The output of "no sound": a thread of its own renders the playing module in real time and throws
// the samples away, so that the song position moves as it would with sound.
#pragma once

#include <stop_token>
#include <thread>

#include "host/audio/audio_output.h"

namespace vx::platform::audio {

class SilentOutput final : public AudioOutput {
public:
    SilentOutput(int sample_rate_hz, Playback& playback);
    ~SilentOutput() override;  // stops and joins the thread

private:
    void run(std::stop_token stop, int sample_rate_hz, Playback& playback);

    std::jthread thread_;
};

}  // namespace vx::platform::audio
