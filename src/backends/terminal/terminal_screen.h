// The 80x25 text screen as a terminal shows it: the characters in UTF-8 (through the code page), the
// attributes as ANSI colours (light grey on black as the terminal's own colours), the cursor at the
// text cursor. Redraws send only the rows that changed.
#pragma once

#include <array>
#include <string>

#include "platform/vga/vga.h"

namespace vx::platform {

struct TextScreen {
    std::array<Vga::Cell, Vga::text_columns * Vga::text_rows> cells{};
    int cursor_row = 0;
    int cursor_column = 0;
    bool operator==(const TextScreen&) const = default;

    static TextScreen of(const Vga& vga);
};

// What to write to a terminal that shows `before` (or anything, when null: the screen is cleared
// first) so that it shows `after`. Ends with the terminal's cursor at the text cursor.
std::string terminal_update(const TextScreen* before, const TextScreen& after);

// The screen as plain UTF-8 lines for a file or a pipe: trailing blanks and empty bottom rows left out.
std::string plain_text(const TextScreen& screen);

}  // namespace vx::platform
