// What the audio thread renders from. The program's thread hands a module in (begin) and takes it back
// (end) under a mutex; the audio thread renders it under the same mutex. Besides that module the two
// threads share only the player's two words: the volume the program writes and the song position
// written here after every rendered block.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "host/audio/loaded_module.h"

namespace vx::platform::audio {

class Playback {
public:
    Playback(const std::atomic<std::uint16_t>& volume, std::atomic<std::uint16_t>& position)
        : volume_(volume), position_(position) {}

    // Program thread: `module` is played from now on.
    void begin(std::unique_ptr<LoadedModule> module);
    // Program thread: the module stops sounding; it is handed back (null when none was playing).
    std::unique_ptr<LoadedModule> end();

    // Audio thread: fills `interleaved` (left, right, ...) with the next frames of the playing module
    // at volume / 64, or with silence when none plays, then stores the song position.
    void render(std::span<std::int16_t> interleaved);

private:
    static constexpr std::size_t chunk_frames = 512;

    const std::atomic<std::uint16_t>& volume_;
    std::atomic<std::uint16_t>& position_;
    std::mutex mutex_;
    std::unique_ptr<LoadedModule> playing_;       // guarded by mutex_
    std::array<float, 2 * chunk_frames> mixed_{};  // the audio thread's scratch, guarded by mutex_
};

}  // namespace vx::platform::audio
