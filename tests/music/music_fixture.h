// Helpers of the music tests: the reader run in-process (the shared fixture, with Esc pressed and
// released at chosen retrace ticks), the trace of a vxplay run with its frame numbers, and WAV levels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "data/issue_tables.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/reader.h"
#include "support/reader_fixture.h"

namespace vx::test {

// Runs the body with the current folder set to `folder` (the reader opens its files by relative names).
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// The music tests' reader: the shared fixture, with scan codes at chosen ticks and the DAC kept.
using MusicReader = ReaderFixture;

// A trace line of a vxplay run: the frame it happened in and the event.
struct FramedEvent {
    std::uint64_t frame;
    std::string event;
};
std::vector<FramedEvent> read_framed_trace(const std::filesystem::path& trace_file);

// A 16-bit stereo WAV file as its bytes say.
struct WavSound {
    int sample_rate_hz = 0;
    std::vector<std::int16_t> samples;  // interleaved left, right
    std::size_t frames() const { return samples.size() / 2; }
    // The largest magnitude of the frames [first, first + count).
    int peak(std::size_t first, std::size_t count) const;
};
// Checks the header field by field (RIFF, WAVE, PCM, 2 channels, 16 bits, sizes); throws otherwise.
WavSound read_wav(const std::filesystem::path& file);

}  // namespace vx::test
