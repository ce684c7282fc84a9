// Where the player's sound goes. An output renders from a Playback on its own clock (a device's audio
// thread, a thread of its own in real time, or the headless backend's virtual clock) from the moment
// it is opened until it is destroyed; destroying it waits for a render in progress to finish.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/audio/playback.h"

namespace vx::platform::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

// An output that could not be opened; what() gives the reason.
class AudioOutputUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The outputs the player's set-up offers: those that make sound, then "no sound".
class AudioOutputs {
public:
    virtual ~AudioOutputs() = default;
    // Names of the outputs that make sound, in the order the set-up lists them.
    virtual std::vector<std::string> names() = 0;
    // Opens output `index` of names() at `sample_rate_hz`. Throws AudioOutputUnavailable.
    virtual std::unique_ptr<AudioOutput> open(std::size_t index, int sample_rate_hz, Playback& playback) = 0;
    // The music runs in time (its song position moves) and makes no sound. Cannot fail.
    virtual std::unique_ptr<AudioOutput> open_silent(int sample_rate_hz, Playback& playback) = 0;
};

}  // namespace vx::platform::audio
