#include "picture_png.h"

#include <vector>

#include "archive/little_endian.h"
#include "content_checks.h"
#include "host/png/png_file.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

std::uint32_t rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

std::uint8_t six_to_eight_bits(std::uint8_t value) { return static_cast<std::uint8_t>((value << 2) | (value >> 4)); }

}  // namespace

void write_pcx_as_png(std::span<const std::uint8_t> pcx, const std::string& name, const std::filesystem::path& png) {
    check_pcx(pcx, name);  // 8 bits, one plane, a palette at the end; the size may be anything
    const int width = archive::read_le16(pcx, 8) - archive::read_le16(pcx, 4) + 1;
    const int height = archive::read_le16(pcx, 10) - archive::read_le16(pcx, 6) + 1;
    const std::size_t bytes_per_line = archive::read_le16(pcx, 66);
    if (width <= 0 || height <= 0 || bytes_per_line < static_cast<std::size_t>(width)) {
        throw ToolError(place(name) + "PCX window " + std::to_string(width) + "x" + std::to_string(height) +
                        " does not fit its " + std::to_string(bytes_per_line) + " bytes a line");
    }
    // Run-length decoding of the scan lines, one continuous stream; a short stream leaves colour 0.
    std::vector<std::uint8_t> indexes(bytes_per_line * static_cast<std::size_t>(height), 0);
    const std::size_t data_end = pcx.size() - 769;
    std::size_t out = 0;
    for (std::size_t at = 128; at < data_end && out < indexes.size();) {
        const std::uint8_t code = pcx[at++];
        std::size_t run = 1;
        std::uint8_t value = code;
        if ((code & 0xC0) == 0xC0) {
            if (at == data_end) break;
            run = code & 0x3F;
            if (run == 0) run = 1;  // as the viewer takes it
            value = pcx[at++];
        }
        for (; run > 0 && out < indexes.size(); --run) indexes[out++] = value;
    }
    const auto palette = pcx.subspan(pcx.size() - 768);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t index = indexes[static_cast<std::size_t>(y) * bytes_per_line + static_cast<std::size_t>(x)];
            pixels.push_back(rgb(palette[index * 3u], palette[index * 3u + 1], palette[index * 3u + 2]));
        }
    }
    platform::write_png_rgb(png, width, height, pixels);
}

void write_pic_as_png(std::span<const std::uint8_t> pic, const std::string& name, const std::filesystem::path& png) {
    check_intro_picture(pic, name);
    const auto palette = pic.subspan(32, 768);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(320 * 200);
    for (const std::uint8_t index : pic.subspan(800, 64000)) {
        pixels.push_back(rgb(six_to_eight_bits(palette[index * 3u]), six_to_eight_bits(palette[index * 3u + 1]),
                             six_to_eight_bits(palette[index * 3u + 2])));
    }
    platform::write_png_rgb(png, 320, 200, pixels);
}

}  // namespace vx::tool
