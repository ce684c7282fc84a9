// menu_palette: the background picture's own palette at DAC precision (each 8-bit component shifted
// right by 2), with entries 8, 56 and 255 replaced.
#include "data/menu_palette.h"

#include "data/background_picture.h"

namespace vx::data {

std::array<std::uint8_t, 768> built_in_menu_palette() {
    const auto picture = background_picture();
    const auto file_palette = picture.last(pcx_palette_bytes);
    std::array<std::uint8_t, 768> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint8_t>(file_palette[i] >> 2);
    auto replace = [&](std::size_t entry, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        palette[entry * 3] = red;
        palette[entry * 3 + 1] = green;
        palette[entry * 3 + 2] = blue;
    };
    replace(8, 19, 23, 32);
    replace(56, 10, 14, 35);
    replace(255, 0, 6, 16);
    return palette;
}

}  // namespace vx::data
