// Start-up, the main loop and the orderly way out.
#pragma once

#include <string>

#include "common/exit_codes.h"

namespace vx {
struct Reader;
}

namespace vx::shell {

// Hides the pointer, fades to black, stops the music, text mode, ends the process with `code`
// (exit_code::quit when the user quits; exit_code::fatal_error after a fatal error).
[[noreturn]] void leave_program(Reader& r, int code = exit_code::quit);
void init_mouse(Reader& r);
void check_vga(Reader& r);
// The start-up sequence, from the music question to the first menu screen.
void start_up(Reader& r);
[[noreturn]] void main_loop(Reader& r);
// The file name the attachment is written under: attachment_name up to its first blank, the word the
// command line starts with.
std::string attachment_file_name(const Reader& r);

}  // namespace vx::shell
