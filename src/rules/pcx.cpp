#include "rules/pcx.h"

#include <algorithm>

namespace vx::rules {

namespace {

constexpr std::uint8_t palette_marker = 0x0C;

int le16(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

struct Window {
    int width;
    int height;
    int bytes_per_line;
};

Window window_of(std::span<const std::uint8_t> pcx) {
    return {le16(pcx, 8) - le16(pcx, 4) + 1, le16(pcx, 10) - le16(pcx, 6) + 1, le16(pcx, 66)};
}

}  // namespace

std::size_t decode_run_length_into(std::span<const std::uint8_t> codes, std::span<std::uint8_t> out) {
    std::size_t written = 0;
    decode_run_length(codes, out.size(), [&](std::uint8_t colour, std::uint32_t count) {
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(written), count, colour);
        written += count;
    });
    return written;
}

std::optional<std::string> pcx_problem(std::span<const std::uint8_t> pcx) {
    if (pcx.size() < pcx_header_bytes + 1 + pcx_palette_bytes) return "too short";
    if (pcx[0] != 0x0A || pcx[2] != 1 || pcx[3] != 8 || pcx[65] != 1)
        return "not 8 bits in one plane, run-length coded";
    if (pcx[pcx.size() - pcx_palette_bytes - 1] != palette_marker) return "no palette at its end";
    const Window window = window_of(pcx);
    if (window.width <= 0 || window.height <= 0 || window.bytes_per_line < window.width) {
        return "its window " + std::to_string(window.width) + "x" + std::to_string(window.height) +
               " does not fit its " + std::to_string(window.bytes_per_line) + " bytes a line";
    }
    return std::nullopt;
}

PcxPicture decode_pcx(std::span<const std::uint8_t> pcx) {
    const Window window = window_of(pcx);
    const auto line_bytes = static_cast<std::size_t>(window.bytes_per_line);
    const auto width = static_cast<std::size_t>(window.width);
    const auto height = static_cast<std::size_t>(window.height);
    std::vector<std::uint8_t> lines(line_bytes * height, 0);
    const std::size_t data_end = pcx.size() - pcx_palette_bytes - 1;
    decode_run_length_into(pcx.subspan(pcx_header_bytes, data_end - pcx_header_bytes), lines);

    PcxPicture picture;
    picture.width = window.width;
    picture.height = window.height;
    picture.indexes.resize(width * height);
    for (std::size_t y = 0; y < height; ++y) {
        std::copy_n(lines.begin() + static_cast<std::ptrdiff_t>(y * line_bytes), width,
                    picture.indexes.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
    const auto palette = pcx.subspan(pcx.size() - pcx_palette_bytes);
    picture.palette.assign(palette.begin(), palette.end());
    return picture;
}

}  // namespace vx::rules
