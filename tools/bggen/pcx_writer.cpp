#include "pcx_writer.h"

namespace vx::bggen {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
    out[at] = static_cast<std::uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// 6-bit DAC component to the file's 8 bits: shifted left by 2, so the reader's shift right by 2
// gives it back exactly.
std::uint8_t to_8bit(int component) { return static_cast<std::uint8_t>(component << 2); }

}  // namespace

std::vector<std::uint8_t> encode_pcx(const Canvas& canvas, const Palette& palette) {
    std::vector<std::uint8_t> out(128, 0);
    out[0] = 0x0A;  // manufacturer
    out[1] = 5;     // version
    out[2] = 1;     // run-length encoding
    out[3] = 8;     // bits per pixel
    put16(out, 4, 0);
    put16(out, 6, 0);
    put16(out, 8, width - 1);
    put16(out, 10, height - 1);
    put16(out, 12, width);  // resolution fields: the screen size
    put16(out, 14, height);
    for (std::size_t i = 0; i < 16; ++i) {
        out[16 + i * 3] = to_8bit(palette[i].r);
        out[17 + i * 3] = to_8bit(palette[i].g);
        out[18 + i * 3] = to_8bit(palette[i].b);
    }
    out[65] = 1;  // colour planes
    put16(out, 66, width);
    put16(out, 68, 0);

    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const std::uint8_t colour = canvas.at(x, y);
            int run = 1;
            while (x + run < width && run < 63 && canvas.at(x + run, y) == colour) ++run;
            // A single pixel below 0xC0 stands for itself; anything else needs a run code.
            if (run > 1 || colour >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | run));
            out.push_back(colour);
            x += run;
        }
    }
    out.push_back(0x0C);
    for (const auto& entry : palette) {
        out.push_back(to_8bit(entry.r));
        out.push_back(to_8bit(entry.g));
        out.push_back(to_8bit(entry.b));
    }
    return out;
}

}  // namespace vx::bggen
