/*
 * Builds a complete PCX file in memory: a zeroed header patched by offset, then the packed rows,
 * then the palette. The row loop steps through image.pixels by width without a bounds check, so
 * the caller must supply width × height bytes.
 */
#include "pcx_writer.h"

namespace vx::art_kit {
namespace {

constexpr int header_size = 128;
// The count shares its byte with the two top marker bits, leaving six bits.
constexpr int longest_run = 63;

void put_u16(std::vector<std::uint8_t>& out, std::size_t offset, int value) {
    out[offset] = static_cast<std::uint8_t>(value & 0xFF);
    out[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

// Seventy pixels of value 5 become FF 05 C7 05, a run of 63 and one of 7; a lone C5 becomes C1 C5.
void append_pcx_row(std::vector<std::uint8_t>& out, const std::uint8_t* row, int width) {
    int x = 0;
    while (x < width) {
        const std::uint8_t value = row[x];
        int run = 1;
        while (x + run < width && run < longest_run && row[x + run] == value) ++run;
        if (run > 1 || value >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
        out.push_back(value);
        x += run;
    }
}

std::vector<std::uint8_t> encode_pcx(const IndexedImage& image, PaletteInfo info) {
    std::vector<std::uint8_t> out(header_size, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version
    out[2] = 1;     // encoding: run-length
    out[3] = 8;     // bits per pixel
    put_u16(out, 4, 0);
    put_u16(out, 6, 0);
    // The window's corners are inclusive: a width of 640 is stored as 639.
    put_u16(out, 8, image.width - 1);
    put_u16(out, 10, image.height - 1);
    put_u16(out, 12, image.width);
    put_u16(out, 14, image.height);
    for (std::size_t i = 0; i < 16; ++i) {
        out[16 + 3 * i] = image.palette[i].r;
        out[17 + 3 * i] = image.palette[i].g;
        out[18 + 3 * i] = image.palette[i].b;
    }
    out[65] = 1;  // planes
    put_u16(out, 66, image.width);
    put_u16(out, 68, static_cast<int>(info));
    for (int y = 0; y < image.height; ++y)
        append_pcx_row(out, image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width);
    out.push_back(0x0C);
    for (const Rgb8& c : image.palette) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    return out;
}

}  // namespace vx::art_kit
