// Helpers of the music tests: a reader on a headless platform run in-process (with Esc pressed and
// released at chosen retrace ticks), the trace of a vxplay run with its frame numbers, and WAV levels.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/issue_tables.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"
#include "shell/reader.h"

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

// A headless backend whose keyboard controller receives scan codes at given retrace ticks, between the
// script's input points (the fades have none), and that keeps the DAC as it stood at every tick.
class TimedKeysBackend final : public platform::HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::map<std::uint64_t, std::uint8_t> scan_codes_at_tick;
    std::vector<std::array<std::uint8_t, 768>> dac_at_tick;

    void on_tick(platform::Platform& pc) override {
        HeadlessBackend::on_tick(pc);
        dac_at_tick.push_back(pc.vga().dac());
        const auto code = scan_codes_at_tick.find(pc.tick_count());
        if (code != scan_codes_at_tick.end()) pc.input().scan_code(code->second);
    }
};

struct MusicReader {
    MusicReader(std::string_view script, const data::IssueTables& issue_tables)
        : backend(script), pc(backend, &trace), tables(issue_tables), reader(std::make_unique<Reader>(pc, tables)) {}

    TimedKeysBackend backend;
    platform::TraceRecorder trace;
    platform::Platform pc;
    data::IssueTables tables;
    std::unique_ptr<Reader> reader;
    Reader& r() { return *reader; }
    std::uint64_t frame_of(const std::string& event, std::size_t from = 0) const;
};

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
