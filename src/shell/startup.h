// Start-up, the main loop and the orderly way out.
#pragma once

#include <string>

namespace vx {
struct Reader;
}

namespace vx::shell {

// Hides the pointer, fades to black, stops the music, text mode, ends the process with `exit_code`
// (0 when the user quits; 3 after a fatal error).
[[noreturn]] void leave_program(Reader& r, int exit_code = 0);
void init_mouse(Reader& r);
void check_vga(Reader& r);
// The start-up sequence, from the music question to the first menu screen.
void start_up(Reader& r);
[[noreturn]] void main_loop(Reader& r);
// The file name the attachment is written under: attachment_name without trailing blanks.
std::string attachment_file_name(const Reader& r);

}  // namespace vx::shell
