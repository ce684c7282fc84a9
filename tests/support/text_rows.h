// Reading the virtual VGA's 80x25 text screen as the tests compare it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/vga/vga.h"

namespace vx::test {

// The characters of one text row, trailing blanks dropped.
inline std::string row_text(const platform::Vga& vga, int row) {
    std::string text;
    for (int column = 0; column < platform::Vga::text_columns; ++column) {
        const std::size_t cell = static_cast<std::size_t>(row * platform::Vga::text_columns + column);
        text += static_cast<char>(vga.text()[cell].character);
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace vx::test
