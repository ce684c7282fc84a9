// A 16-bit stereo PCM WAV file written as the samples come: they go to a temporary file beside the
// target, whose header is filled in and which is renamed onto the target by finish(). Until then an
// existing file of the target's name stays as it was.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>

namespace vx::platform::audio {

class WavWriter {
public:
    // Throws std::runtime_error naming `target` when the temporary file cannot be made.
    WavWriter(std::filesystem::path target, int sample_rate_hz);
    // Unfinished: the temporary file is removed.
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved left, right samples. Throws std::runtime_error naming the target on a failed write.
    void write(std::span<const std::int16_t> interleaved);
    // Header, close, rename. Throws std::runtime_error naming the target.
    void finish();

    const std::filesystem::path& target() const { return target_; }
    std::uint64_t frames_written() const { return data_bytes_ / 4; }

private:
    [[noreturn]] void fail(const char* what) const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    int sample_rate_hz_;
    std::uint64_t data_bytes_ = 0;
};

}  // namespace vx::platform::audio
