// The exit codes of the reader, as its users and scripts see them.
#pragma once

namespace vx::exit_code {

inline constexpr int quit = 0;         // the user quit (also Esc at the display set-up)
inline constexpr int no_vga = 1;       // the VGA check found no display
inline constexpr int usage = 2;        // a wrong command line (the programs' own options)
inline constexpr int fatal_error = 3;  // a FatalError ended the program

}  // namespace vx::exit_code
