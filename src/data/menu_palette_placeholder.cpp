// Placeholder until the background picture lands: a grey ramp with the entries the program's own
// drawing relies on.
#include "data/menu_palette.h"

namespace vx::data {

std::array<std::uint8_t, 768> built_in_menu_palette() {
    std::array<std::uint8_t, 768> p{};
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) p[i * 3 + c] = static_cast<std::uint8_t>(i / 4);
    }
    auto set = [&](int i, int red, int green, int blue) {
        p[i * 3] = static_cast<std::uint8_t>(red);
        p[i * 3 + 1] = static_cast<std::uint8_t>(green);
        p[i * 3 + 2] = static_cast<std::uint8_t>(blue);
    };
    set(0x01, 0, 0, 4);
    set(8, 19, 23, 32);
    set(56, 10, 14, 35);
    set(140, 22, 28, 45);
    set(0xC5, 41, 41, 26);
    set(202, 35, 41, 61);
    set(241, 45, 51, 63);
    set(0xFD, 59, 59, 59);
    set(0xFE, 63, 63, 0);
    set(255, 0, 6, 16);
    return p;
}

}  // namespace vx::data
