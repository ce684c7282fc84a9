#include "data/cursor_images.h"

#include <string_view>

namespace vx::data {

namespace {

// One character a pixel, decoded at compile time. An unknown character fails the build.
constexpr std::uint8_t colour_of(char c) {
    switch (c) {
        case '.': return 0x00;  // transparent
        case 'O': return 0xC5;  // olive outline (41, 41, 26)
        case 'Y': return 0xFE;  // yellow (63, 63, 0)
        case 'B': return 0x01;  // near black (0, 0, 4)
        default: throw "unknown cursor pixel";
    }
}

constexpr CursorPixels image(const std::array<std::string_view, 16>& rows) {
    CursorPixels pixels{};
    for (std::size_t y = 0; y < 16; ++y) {
        if (rows[y].size() != 16) throw "a cursor row has 16 pixels";
        for (std::size_t x = 0; x < 16; ++x) pixels[y * 16 + x] = colour_of(rows[y][x]);
    }
    return pixels;
}

}  // namespace

constexpr CursorPixels arrow_pixels = image({
    "OO..............",
    "OYOO............",
    "OYYYOO..........",
    "OYYYYYOO........",
    "OYYYYYYYOO......",
    "OYYYYYYYYYOO....",
    "OOOOYYOOOOOOOO..",
    "....OYYO........",
    ".....OYYO.......",
    "OOOOOOOOOOOOOOOO",
    "YYYYYYYYYYYYYYYY",
    "OOOYOOOYOYOYOOOO",  // the label: V in columns 3-7, X in 9-11
    "..OYOOOYOYOYO...",
    "..OOYOYOOOYOO...",
    "..OOYOYOOYOYO...",
    "..OOOYOOOYOYO...",
});

constexpr CursorPixels disk_pixels = image({
    "BBBBBBBBBBBBBBBB",
    "BYYYYYYYYYBBBBBB",
    "BYBYBYYBYYBBBBBB",  // the label: V in columns 2-4, X (a V and its mirror) in 6-8
    "BYYBYYBYBYBBBBBB",
    "BYYYYYYYYYBBBB..",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBB....BBBBBB",
    "BBBBBB....BBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBBBBBBBBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBBB..BBBBBBB",
    "BBBBBBBBBBBBBBBB",
});

const CursorPixels arrow_image = arrow_pixels;
const CursorPixels disk_image = disk_pixels;

}  // namespace vx::data
