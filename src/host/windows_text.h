// Text at the Windows boundary: the system's calls take and give UTF-16, the program's strings are
// UTF-8. Only the Windows sides of the host's services use this (windows_text_windows.cpp).
#pragma once

#include <string>
#include <string_view>

namespace vx::platform {

std::wstring wide_of(std::string_view utf8);
std::string utf8_of(std::wstring_view wide);
// The system's message for an error code (GetLastError), in UTF-8, without the trailing line break.
std::string windows_error_text(unsigned long code);

}  // namespace vx::platform
