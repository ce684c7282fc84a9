// Sound on the headless backend's virtual clock. The backend calls advance_to at every retrace tick;
// the frames due by then (virtual time x the replay rate) are rendered from the player, so the song
// position moves as in real playback, and go to a WAV file when one was asked for. The file spans the
// whole run: silence before the player is set up, and silence throughout without music (44,100 Hz
// when nothing chose a rate). Everything here runs on the program's thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/audio/audio_output.h"
#include "host/audio/wav_writer.h"

namespace vx::platform::audio {

class VirtualAudio {
public:
    VirtualAudio() = default;
    // Finishes the WAV file if finish() was not called; a failure is reported on standard error.
    ~VirtualAudio();
    VirtualAudio(const VirtualAudio&) = delete;
    VirtualAudio& operator=(const VirtualAudio&) = delete;

    // Before the player is made.
    void write_wav_to(std::filesystem::path file) { wav_file_ = std::move(file); }
    // Renders up to `now_us` of virtual time. Throws std::runtime_error when the WAV cannot be written.
    void advance_to(std::uint64_t now_us);
    // Completes the WAV file (if any). Throws std::runtime_error naming it.
    void finish();

    // The outputs the headless set-up offers: "virtual audio (WAV)"; "no sound" renders and writes
    // silence. Every output renders through this object; it must outlive them.
    std::unique_ptr<AudioOutputs> outputs();

    // For the outputs: `playback` is rendered at `sample_rate_hz` from now on, heard or not. The rate
    // cannot change once frames were rendered at another.
    void attach(Playback& playback, int sample_rate_hz, bool heard);
    void detach();

private:
    void render(std::size_t frames);

    std::optional<std::filesystem::path> wav_file_;
    std::unique_ptr<WavWriter> wav_;
    Playback* playback_ = nullptr;
    bool heard_ = false;
    bool rate_fixed_ = false;
    int sample_rate_hz_ = 44'100;
    std::uint64_t now_us_ = 0;
    std::uint64_t frames_rendered_ = 0;
    std::vector<std::int16_t> block_;
    bool finished_ = false;
};

}  // namespace vx::platform::audio
