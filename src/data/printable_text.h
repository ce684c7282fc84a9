// Text that came from an issue or a source file (titles, names, lines), made safe to print on a
// terminal or in a message: control characters (C0, DEL and C1) and bytes that are not UTF-8 become
// visible escapes such as \r, \n, \t or \x1b, so that a title can never move the cursor, set the
// terminal's title, clear the screen or forge a line of output. Everything else passes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vx::data {

std::string printable(std::string_view utf8);

}  // namespace vx::data
