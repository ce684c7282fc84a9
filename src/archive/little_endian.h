// Little-endian fields read and written one byte at a time, in their byte order. Callers check that
// the bytes are there before reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vx::archive {

inline std::uint16_t read_le16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline std::uint32_t read_le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::uint64_t read_le64(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint64_t>(read_le32(bytes, at)) |
           (static_cast<std::uint64_t>(read_le32(bytes, at + 4)) << 32);
}

inline void append_le16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void append_le32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace vx::archive
