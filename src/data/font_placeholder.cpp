// Placeholder until the font source and its generator land: every glyph blank.
#include "data/font.h"

namespace vx::data {
const std::array<std::uint8_t, 256 * 16> font_bitmap{};
}
