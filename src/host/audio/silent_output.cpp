#include "host/audio/silent_output.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vx::platform::audio {

namespace {
constexpr int blocks_per_second = 50;
}

SilentOutput::SilentOutput(int sample_rate_hz, Playback& playback)
    : thread_([this, sample_rate_hz, &playback](std::stop_token stop) { run(stop, sample_rate_hz, playback); }) {}

SilentOutput::~SilentOutput() {
    thread_.request_stop();
    thread_.join();
}

void SilentOutput::run(std::stop_token stop, int sample_rate_hz, Playback& playback) {
    using clock = std::chrono::steady_clock;
    const auto block_frames = static_cast<std::size_t>(sample_rate_hz / blocks_per_second);
    const auto block_time = std::chrono::microseconds(1'000'000 / blocks_per_second);
    std::vector<std::int16_t> block(2 * block_frames);
    std::mutex mutex;
    std::condition_variable_any wake;
    auto next = clock::now();
    while (!stop.stop_requested()) {
        playback.render(block);
        next += block_time;
        // Far behind (the process was stopped): go on from now instead of rendering the gap at once.
        if (clock::now() > next + std::chrono::seconds(1)) next = clock::now();
        std::unique_lock lock(mutex);
        wake.wait_until(lock, stop, next, [] { return false; });
    }
}

}  // namespace vx::platform::audio
