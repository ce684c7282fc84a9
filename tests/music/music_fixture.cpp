/*
 * Turns a run's two kinds of output, the text trace and the WAV file, into values that tests can
 * compare. Trace lines are split into frame and event; a WAV has its header checked before its
 * samples are decoded, so peak() can rely on interleaved stereo.
 */
#include "music_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace vx::test {

// A file that can't be opened gives an empty list; a line that doesn't start with a number makes
// std::stoull throw.
std::vector<FramedEvent> read_framed_trace(const std::filesystem::path& trace_file) {
    std::ifstream in(trace_file);
    std::vector<FramedEvent> events;
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        events.push_back({std::stoull(line.substr(0, space)), line.substr(space + 1)});
    }
    return events;
}

// The range is clipped to the sound's end, and an empty one gives 0. Frames 10 to 14 are samples
// 20 to 29.
int WavSound::peak(std::size_t first, std::size_t count) const {
    int peak = 0;
    const std::size_t end = std::min(frames(), first + count);
    for (std::size_t i = 2 * first; i < 2 * end; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

namespace {

// The top byte is widened before its shift, which could otherwise reach int's sign bit.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

WavSound read_wav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto require = [&](bool ok, const char* what) {
        if (!ok) throw std::runtime_error(file.string() + ": " + what);
    };
    // Must come first: the checks below read up to byte 43 without testing bounds.
    require(b.size() >= 44, "shorter than a WAV header");
    require(std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVEfmt ", 8) == 0, "not RIFF WAVE");
    require(le32(b, 4) == b.size() - 8, "RIFF size");
    require(le32(b, 16) == 16 && le16(b, 20) == 1 && le16(b, 22) == 2 && le16(b, 34) == 16, "not 16-bit stereo PCM");
    require(le32(b, 28) == le32(b, 24) * 4 && le16(b, 32) == 4, "byte rate");
    require(std::memcmp(b.data() + 36, "data", 4) == 0 && le32(b, 40) == b.size() - 44, "data size");
    WavSound sound;
    sound.sample_rate_hz = static_cast<int>(le32(b, 24));
    for (std::size_t i = 44; i + 1 < b.size(); i += 2) sound.samples.push_back(static_cast<std::int16_t>(le16(b, i)));
    return sound;
}

}  // namespace vx::test
