/*
 * Serialises a 320x200 indexed image, front to back, into one byte vector; put_le only appends, so
 * the order of the calls is the file's layout.
 */
#include "pic_writer.h"

#include <stdexcept>

namespace vx::art_kit {
namespace {

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> encode_pic(const IndexedImage& image) {
    if (image.width != intro_width || image.height != intro_height)
        throw std::invalid_argument("the intro picture is 320x200");
    // Taken from the vector itself: 320 × 200 gives 64,000.
    const auto pixel_bytes = static_cast<std::uint32_t>(image.pixels.size());
    std::vector<std::uint8_t> out;
    out.reserve(32 + 768 + pixel_bytes);
    put_le(out, 0x9119, 2);
    put_le(out, intro_width, 2);
    put_le(out, intro_height, 2);
    put_le(out, 0, 2);  // x
    put_le(out, 0, 2);  // y
    put_le(out, 8, 1);  // bits per pixel
    put_le(out, 0, 1);  // compression: none
    put_le(out, pixel_bytes, 4);
    // The fields so far fill 16 bytes; padding to 32 puts the palette at its fixed offset.
    out.resize(32, 0);  // reserved
    for (const Rgb8& c : image.palette) {
        // Drops the low two bits: 255 becomes 63, and 131 becomes 32.
        out.push_back(static_cast<std::uint8_t>(to_dac_level(c.r)));
        out.push_back(static_cast<std::uint8_t>(to_dac_level(c.g)));
        out.push_back(static_cast<std::uint8_t>(to_dac_level(c.b)));
    }
    out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    return out;
}

}  // namespace vx::art_kit
