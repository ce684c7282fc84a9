/*
 * Builds pictures and a music module in memory, byte by byte at fixed header offsets, so tests
 * need no binary files and get the same content on every run. The PCX encoder takes its pixels and
 * colours from callbacks, and the test picture is one use of it; the intro picture and the module
 * lay out their own formats directly.
 */
#include "support/fixture_content.h"

#include <cstring>
#include <string>

namespace vx::test {

namespace {

// Little-endian: 0x9119 is stored as 0x19, 0x91. Bits above the sixteenth are dropped, and at + 1
// must lie inside the buffer.
void put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

Bytes make_pcx(int width, int height, const std::function<std::uint8_t(int, int)>& pixel,
               const std::function<std::uint32_t(int)>& palette, int vertical_resolution) {
    Bytes b(128, 0);
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    // PCX stores the last coordinate, not the size: a width of 640 is written as 639.
    put16(b, 8, static_cast<unsigned>(width - 1));
    put16(b, 10, static_cast<unsigned>(height - 1));
    put16(b, 12, static_cast<unsigned>(width));
    put16(b, 14, static_cast<unsigned>(vertical_resolution < 0 ? height : vertical_resolution));
    b[65] = 1;
    put16(b, 66, static_cast<unsigned>(width));
    put16(b, 68, 1);
    // The header has room for 16 colours only; the full palette follows the pixels.
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t c = palette(i);
        b[16 + i * 3] = static_cast<std::uint8_t>(c >> 16);
        b[17 + i * 3] = static_cast<std::uint8_t>(c >> 8);
        b[18 + i * 3] = static_cast<std::uint8_t>(c);
    }
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const std::uint8_t v = pixel(x, y);
            int run = 1;
            while (x + run < width && run < 63 && pixel(x + run, y) == v) ++run;
            // The two top bits mark a count byte, which leaves six bits for the count, at most 63.
            // A single pixel of 0xC0 or more would look like a count, so it gets one too. Seventy
            // pixels of colour 5 become 0xFF 5, 0xC7 5. Runs end with the row.
            if (run > 1 || v >= 0xC0) {
                b.push_back(static_cast<std::uint8_t>(0xC0 | run));
            }
            b.push_back(v);
            x += run;
        }
    }
    b.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t c = palette(i);
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c));
    }
    return b;
}

Bytes make_test_picture() {
    return make_pcx(
        640, 480, [](int x, int y) { return static_cast<std::uint8_t>((y / 8 + x / 160) & 0xFF); },
        [](int i) {
            const auto v = static_cast<std::uint32_t>(i);
            // Red rises, green falls and blue is three times the index modulo 256: entry 100 is
            // 0x649B2C.
            return (v << 16) | (((255 - v) & 0xFF) << 8) | ((v * 3) & 0xFF);
        });
}

Bytes make_intro_picture() {
    // 32 bytes of header, 768 of palette and 64,000 of pixels.
    Bytes b(64800, 0);
    put16(b, 0, 0x9119);
    put16(b, 2, 320);
    put16(b, 4, 200);
    b[10] = 8;
    b[12] = 0x00;
    b[13] = 0xFA;  // 64,000 little-endian
    for (int i = 0; i < 256; ++i) {
        // Dividing by 4 brings 0..255 into the 6-bit range 0..63.
        b[32 + static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(i / 4);
        b[33 + static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(63 - i / 4);
        b[34 + static_cast<std::size_t>(i) * 3] = static_cast<std::uint8_t>(32);
    }
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) b[800 + static_cast<std::size_t>(y * 320 + x)] = static_cast<std::uint8_t>(x + y);
    }
    return b;
}

Bytes make_module(int positions) {
    // 20 bytes of title, 31 sample headers of 30 bytes, 2 bytes of song data, 128 order entries
    // and the 4-byte tag. `positions` must fit those 128 entries.
    Bytes b(1084, 0);
    std::memcpy(b.data(), "fixture module", 14);
    // Sample 1: 64 words of a square wave, looping.
    const std::size_t sample1 = 20;
    b[sample1 + 22] = 0;
    b[sample1 + 23] = 64;  // length in words, big-endian
    b[sample1 + 25] = 64;  // volume
    b[sample1 + 28] = 0;
    b[sample1 + 29] = 64;  // repeat length
    for (int s = 1; s < 31; ++s) b[20 + static_cast<std::size_t>(s) * 30 + 29] = 1;  // empty samples: repeat 1
    b[950] = static_cast<std::uint8_t>(positions);
    b[951] = 127;
    for (int p = 0; p < positions; ++p) b[952 + static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(p);
    std::memcpy(b.data() + 1080, "M.K.", 4);
    for (int p = 0; p < positions; ++p) {
        Bytes pattern(1024, 0);
        // Row 0, channel 0: note C-2 (period 428) with sample 1 and a pattern break: each song
        // position lasts one row.
        pattern[0] = 0x01;
        // 0x1AC is 428. In 0x1D the 1 is the sample number and the D the pattern break, whose zero
        // parameter starts the next position at row 0.
        pattern[1] = 0xAC;
        pattern[2] = 0x1D;
        pattern[3] = 0x00;
        b.insert(b.end(), pattern.begin(), pattern.end());
    }
    // Sample data follows the last pattern: 64 bytes of +64, then 64 of -64, which are the 64
    // words sample 1 declares.
    for (int i = 0; i < 128; ++i) b.push_back(i < 64 ? 0x40 : 0xC0);
    return b;
}

}  // namespace vx::test
