// The shell's own state: the menu page, the cursor position saved at a Picture or Attachment click,
// the attachment's file name and command line, and the menu header.
#pragma once

#include <array>
#include <cstdint>

namespace vx::shell {

struct ShellState {
    std::uint16_t menu_page = 0;
    std::uint16_t saved_cursor_x = 0;
    std::uint16_t saved_cursor_y = 0;
    std::array<std::uint8_t, 13> attachment_name{};
    // Length byte (always 31), the 31 title characters, CR.
    std::array<std::uint8_t, 33> command_tail{31};
    // "VORTAMELLIX #44" + 21 blanks + "page 1/6", NUL; index 41 is the page digit.
    std::array<std::uint8_t, 45> menu_header{};
    // From the 640x480 mode on: closing the window then takes the orderly way out.
    bool graphics_phase = false;
};

}  // namespace vx::shell
