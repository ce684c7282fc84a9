// The program's command-line arguments as UTF-8 strings, taken once at the entry point. On Linux they
// are argv as given. On Windows argv holds them in the ANSI code page, which loses every character that
// page lacks (a Hungarian "ő" in the 1252 page), so the Windows side reads the command line's UTF-16
// words instead (command_line_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace vx::platform {

// The arguments after the program's name.
std::vector<std::string> command_line_arguments(int argc, char** argv);

}  // namespace vx::platform
