#include "host/audio/wav_writer.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <random>
#include <vector>

#include "host/file_open.h"

namespace vx::platform::audio {

namespace {

constexpr std::size_t header_bytes = 44;
// The RIFF sizes are 32 bits.
constexpr std::uint64_t max_data_bytes = 0xFFFF'FFFFu - (header_bytes - 8);

void put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

std::array<std::uint8_t, header_bytes> header(int sample_rate_hz, std::uint32_t data_bytes) {
    std::array<std::uint8_t, header_bytes> h{};
    std::memcpy(h.data(), "RIFF", 4);
    put32(h.data() + 4, static_cast<std::uint32_t>(header_bytes - 8) + data_bytes);
    std::memcpy(h.data() + 8, "WAVEfmt ", 8);
    put32(h.data() + 16, 16);  // fmt chunk size
    put16(h.data() + 20, 1);   // PCM
    put16(h.data() + 22, 2);   // channels
    put32(h.data() + 24, static_cast<std::uint32_t>(sample_rate_hz));
    put32(h.data() + 28, static_cast<std::uint32_t>(sample_rate_hz) * 4);  // bytes per second
    put16(h.data() + 32, 4);   // bytes per frame
    put16(h.data() + 34, 16);  // bits per sample
    std::memcpy(h.data() + 36, "data", 4);
    put32(h.data() + 40, data_bytes);
    return h;
}

}  // namespace

WavWriter::WavWriter(std::filesystem::path target, int sample_rate_hz)
    : target_(std::move(target)), sample_rate_hz_(sample_rate_hz) {
    // Made from the path itself, not its string: on Windows a string becomes a path in the ANSI code page.
    std::filesystem::path name = ".";
    name += target_.filename();
    name += "." + std::to_string(std::random_device{}()) + ".tmp";
    temporary_ = target_.parent_path() / name;
    file_ = open_file(temporary_, "wb");
    if (file_ == nullptr) fail("cannot create");
    const auto h = header(sample_rate_hz_, 0);
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) fail("cannot write");
}

WavWriter::~WavWriter() {
    if (file_ != nullptr) {
        std::fclose(file_);
        remove_file(temporary_);
    }
}

void WavWriter::fail(const char* what) const {
    throw std::runtime_error(target_.string() + ": " + what + ": " + std::strerror(errno));
}

void WavWriter::write(std::span<const std::int16_t> interleaved) {
    if (file_ == nullptr) throw std::runtime_error(target_.string() + ": written after it was finished");
    const std::uint64_t bytes = interleaved.size() * 2;
    if (data_bytes_ + bytes > max_data_bytes) {
        throw std::runtime_error(target_.string() + ": the sound is longer than a WAV file holds");
    }
    std::vector<std::uint8_t> little_endian(bytes);
    for (std::size_t i = 0; i < interleaved.size(); ++i) {
        put16(little_endian.data() + 2 * i, static_cast<std::uint16_t>(interleaved[i]));
    }
    if (std::fwrite(little_endian.data(), 1, little_endian.size(), file_) != little_endian.size()) fail("cannot write");
    data_bytes_ += bytes;
}

void WavWriter::finish() {
    if (file_ == nullptr) throw std::runtime_error(target_.string() + ": finished twice");
    const auto h = header(sample_rate_hz_, static_cast<std::uint32_t>(data_bytes_));
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) {
        fail("cannot write the header");
    }
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        remove_file(temporary_);
        fail("cannot close");
    }
    if (rename_file(temporary_, target_) != 0) {
        remove_file(temporary_);
        fail("cannot replace");
    }
}

}  // namespace vx::platform::audio
