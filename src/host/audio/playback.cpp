#include "host/audio/playback.h"

#include <algorithm>
#include <cmath>

namespace vx::platform::audio {

void Playback::begin(std::unique_ptr<LoadedModule> module) {
    const std::lock_guard lock(mutex_);
    playing_ = std::move(module);
}

std::unique_ptr<LoadedModule> Playback::end() {
    const std::lock_guard lock(mutex_);
    return std::move(playing_);
}

void Playback::render(std::span<std::int16_t> interleaved) {
    const std::lock_guard lock(mutex_);
    if (!playing_) {
        std::fill(interleaved.begin(), interleaved.end(), std::int16_t{0});
        return;
    }
    // The master volume acts on the next block after it was written, within milliseconds.
    const float gain = static_cast<float>(std::min<std::uint16_t>(volume_.load(), 64)) / 64.0f;
    std::size_t frames = interleaved.size() / 2;
    std::int16_t* out = interleaved.data();
    while (frames > 0) {
        const std::size_t n = std::min(frames, chunk_frames);
        playing_->render(mixed_.data(), n);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            const float v = std::clamp(mixed_[i] * gain * 32767.0f, -32768.0f, 32767.0f);
            *out++ = static_cast<std::int16_t>(std::lrint(v));
        }
        frames -= n;
    }
    position_.store(playing_->position());
}

}  // namespace vx::platform::audio
