// The page's sound. The program's thread is the page's one thread, so nothing renders on its own: the
// page's audio pump (page.js) asks for frames while the program waits, as many as keep the audio
// worklet about a quarter of a second ahead of the AudioContext's clock; without sound it asks for
// them at the pace of the page's clock, so that the song position moves as in real playback.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/audio/audio_output.h"

namespace vx::platform::web {

class WebAudio {
public:
    // The outputs the set-up offers: "Web Audio (this page)"; "no sound" renders in silence.
    // Every output renders through this object; it must outlive them.
    std::unique_ptr<audio::AudioOutputs> outputs();

    void attach(audio::Playback& playback, int sample_rate_hz, bool heard);
    void detach();

    // For the pump: the rate of the playing output (0: none), whether it is heard, and the next
    // `frames` stereo frames (interleaved, 16-bit), silence when no output is open.
    int sample_rate_hz() const { return playback_ ? sample_rate_hz_ : 0; }
    bool heard() const { return heard_; }
    std::span<const std::int16_t> render(std::size_t frames);
    std::uint64_t frames_rendered() const { return frames_rendered_; }

private:
    audio::Playback* playback_ = nullptr;
    int sample_rate_hz_ = 0;
    bool heard_ = false;
    std::uint64_t frames_rendered_ = 0;
    std::vector<std::int16_t> block_;
};

}  // namespace vx::platform::web
