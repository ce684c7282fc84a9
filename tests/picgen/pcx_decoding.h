// The tests' own reading of PCX run-length data, written from the format rather than shared with the
// writer: a byte 0xC0 | n repeats the next byte n times, any other byte is one pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::picgen::testing {

struct DecodedRows {
    std::vector<std::uint8_t> pixels;
    std::size_t end = 0;  // offset just past the last byte of the run-length data
};

// Decodes `rows` rows of `width` pixels from `offset`; a run crossing a row's end or data ending early
// is an error, returned as its description.
inline std::optional<std::string> decode_rows(const std::vector<std::uint8_t>& data, std::size_t offset, int width,
                                              int rows, DecodedRows& out) {
    std::size_t at = offset;
    for (int row = 0; row < rows; ++row) {
        int filled = 0;
        while (filled < width) {
            if (at >= data.size()) return "data ends in row " + std::to_string(row);
            std::uint8_t code = data[at++];
            int count = 1;
            if ((code & 0xC0) == 0xC0) {
                count = code & 0x3F;
                if (count == 0) return "run of length 0 in row " + std::to_string(row);
                if (at >= data.size()) return "run value missing in row " + std::to_string(row);
                code = data[at++];
            }
            if (filled + count > width) return "run crosses the end of row " + std::to_string(row);
            out.pixels.insert(out.pixels.end(), static_cast<std::size_t>(count), code);
            filled += count;
        }
    }
    out.end = at;
    return std::nullopt;
}

}  // namespace vx::picgen::testing
