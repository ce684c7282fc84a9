// menu_palette: the background picture's palette at DAC precision with entries 8, 56 and 255 replaced.
#pragma once

#include <array>
#include <cstdint>

namespace vx::data {

std::array<std::uint8_t, 768> built_in_menu_palette();

}  // namespace vx::data
