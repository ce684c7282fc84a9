// A file name held as a UTF-8 string (a command-line argument, a name from an issue's tables or a
// manifest) as a std::filesystem::path. On Linux that is the plain conversion; on Windows
// std::filesystem::path(std::string) reads the string in the ANSI code page, so the Windows side
// (utf8_path_windows.cpp) converts from UTF-8 to UTF-16 itself. The other way, path::string() gives
// UTF-8 on both systems.
#pragma once

#include <filesystem>
#include <string_view>

namespace vx::platform {

std::filesystem::path path_from_utf8(std::string_view utf8);

}  // namespace vx::platform
