#include "picture_png.h"

#include <optional>
#include <vector>

#include "content_checks.h"
#include "host/png/png_file.h"
#include "rules/pcx.h"
#include "tool_error.h"

namespace vx::tool {
namespace {

std::uint32_t rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// Repeating the top bits at the bottom stretches the range to both ends: 0 stays 0, 32 becomes 130
// and 63 becomes 255, where the shift alone would stop at 252.
std::uint8_t six_to_eight_bits(std::uint8_t value) { return static_cast<std::uint8_t>((value << 2) | (value >> 4)); }

}  // namespace

void write_pcx_as_png(std::span<const std::uint8_t> pcx, const std::string& name, const std::filesystem::path& png) {
    check_pcx(pcx, name);  // 8 bits, one plane, a palette at the end; the size may be anything
    if (const std::optional<std::string> problem = rules::pcx_problem(pcx)) throw ToolError(place(name) + "PCX " + *problem);
    const rules::PcxPicture picture = rules::decode_pcx(pcx);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(picture.indexes.size());
    for (const std::uint8_t index : picture.indexes) {
        pixels.push_back(rgb(picture.palette[index * 3u], picture.palette[index * 3u + 1], picture.palette[index * 3u + 2]));
    }
    platform::write_png_rgb(png, picture.width, picture.height, pixels);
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
