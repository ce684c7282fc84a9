// The one line a fatal error leaves for the user: the program's name, then what failed. The name
// appears once, also where the message already begins with it (a message about the issue file
// RO#44.EXE, reported by the reader of that name).
#pragma once

#include <string>
#include <string_view>

namespace vx {

std::string fatal_error_line(std::string_view program, std::string_view message);

// Writes fatal_error_line and a line end to standard error.
void report_fatal_error(std::string_view program, std::string_view message);

}  // namespace vx
