// Reading the font's text source: 256 blocks, each a header line "glyph 0xNN <letter>" and 16 rows
// of 8 pixels ("#" set, "." clear). Lines starting with ';' and blank lines between blocks are comments.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::fontgen {

using FontTable = std::array<std::uint8_t, 256 * 16>;

// Parses `text` (the contents of the file named `file_name`, used in messages). Every code 0x00-0xFF
// must appear exactly once. Throws std::runtime_error naming the file and line on any fault.
FontTable parse_font_source(std::string_view text, const std::string& file_name);

}  // namespace vx::fontgen
