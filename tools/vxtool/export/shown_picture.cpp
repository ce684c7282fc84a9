#include "export/shown_picture.h"

#include <algorithm>

#include "archive/little_endian.h"
#include "content_checks.h"
#include "platform/vga/vga.h"
#include "rules/pcx.h"
#include "tool_error.h"

namespace vx::tool::exporting {
namespace {

constexpr std::size_t palette_bytes = rules::pcx_palette_bytes;

// The colours of 8-bit palette bytes after the viewer's shift to the display's 6 bits.
std::vector<std::uint32_t> shown_palette(std::span<const std::uint8_t> six_bit_or_eight, int shift) {
    std::vector<std::uint32_t> colours(256);
    for (std::size_t i = 0; i < 256; ++i) {
        const auto component = [&](std::size_t c) {
            return std::uint32_t{platform::dac_to_8bit(static_cast<std::uint8_t>(six_bit_or_eight[i * 3 + c] >> shift))};
        };
        colours[i] = (component(0) << 16) | (component(1) << 8) | component(2);
    }
    return colours;
}

}  // namespace

ShownPicture picture_as_shown(std::span<const std::uint8_t> pcx, const std::string& name) {
    if (pcx.size() < 16 || pcx.size() < palette_bytes) {
        throw ToolError(place(name) + "a picture of " + std::to_string(pcx.size()) +
                        " bytes has no room for its header and its 768-byte palette");
    }
    const unsigned vertical = archive::read_le16(pcx, 14);
    ShownPicture shown;
    shown.width = vertical == 200 ? 320 : 640;
    shown.height = vertical == 200 ? 200 : 480;
    shown.indexes.assign(static_cast<std::size_t>(shown.width) * static_cast<std::size_t>(shown.height), 0);

    // The whole stream after the header is decoded, the marker and the palette too: past the screen's
    // end it is dropped, as on the screen.
    rules::decode_run_length_into(pcx.subspan(std::min(pcx.size(), rules::pcx_header_bytes)), shown.indexes);
    if (vertical == 350) {
        std::fill(shown.indexes.begin() + 349 * 640, shown.indexes.end(), std::uint8_t{0});
    }
    shown.palette = shown_palette(pcx.subspan(pcx.size() - palette_bytes), 2);
    return shown;
}

ShownPicture intro_picture_as_shown(std::span<const std::uint8_t> pic, const std::string& name) {
    check_intro_picture(pic, name);
    ShownPicture shown;
    shown.width = 320;
    shown.height = 200;
    const auto pixels = pic.subspan(800, 64000);
    shown.indexes.assign(pixels.begin(), pixels.end());
    shown.palette = shown_palette(pic.subspan(32, palette_bytes), 0);
    return shown;
}

}  // namespace vx::tool::exporting
