// The pictures: 256-colour PCX files (128-byte header, run-length coded scan lines, a 0x0C
// and the 768-byte palette at the end).
//
// The run-length rule: a byte below 0xC0 is one pixel of that colour; a byte of 0xC0 or more is a run
// of as many pixels as its low six bits say (0 counts as 1) of the colour in the byte after it. A run
// code without the byte after it ends the picture. The scan lines form one continuous stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vx::rules {

inline constexpr std::size_t pcx_header_bytes = 128;
inline constexpr std::size_t pcx_palette_bytes = 768;

// The pixels a run code stands for (without a branch: the window's streaming decoder calls it too).
constexpr std::uint32_t run_length(std::uint32_t code) { return (code & 0x3Fu) + ((code & 0x3Fu) == 0 ? 1u : 0u); }

// Decodes the codes in `codes`, calling put(colour, count) for each code, until `pixels` pixels are
// given (the last run cut to fit) or the codes end. Returns how many code bytes were read.
template <typename Put>
std::size_t decode_run_length(std::span<const std::uint8_t> codes, std::size_t pixels, Put&& put) {
    std::size_t at = 0;
    while (pixels > 0 && at < codes.size()) {
        const std::uint8_t code = codes[at++];
        std::uint32_t count = 1;
        std::uint8_t colour = code;
        if (code >= 0xC0) {
            if (at == codes.size()) break;
            count = run_length(code);
            colour = codes[at++];
        }
        if (count > pixels) count = static_cast<std::uint32_t>(pixels);
        put(colour, count);
        pixels -= count;
    }
    return at;
}

// The codes decoded into `out` from its start, as far as they reach; what they do not reach is left
// as it is. Returns how many pixels were written.
std::size_t decode_run_length_into(std::span<const std::uint8_t> codes, std::span<std::uint8_t> out);

// A PCX picture decoded: its window's size and a colour index for each pixel, row after row, and its
// palette (256 x red, green, blue, 0 to 255 each).
struct PcxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> palette;
};

// Why `pcx` is no 256-colour PCX picture a reader can show ("too short", "not 8 bits in one plane,
// run-length coded", "no palette at its end", "its window does not fit its bytes a line"); nothing
// when it is one. The size may be any.
std::optional<std::string> pcx_problem(std::span<const std::uint8_t> pcx);

// Decodes a picture that pcx_problem passes; a stream that ends early leaves colour 0.
PcxPicture decode_pcx(std::span<const std::uint8_t> pcx);

}  // namespace vx::rules
