// Where the reader keeps the user's own files, and how it tells the user it cannot go on: what differs
// between a Linux desktop (user_files.cpp) and Windows (user_files_windows.cpp).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vx::platform {

// The settings file (settings_file.h): $XDG_CONFIG_HOME/vortamellix44/settings or
// ~/.config/vortamellix44/settings; %APPDATA%\vortamellix44\settings on Windows. None when the
// system names no such folder.
std::optional<std::filesystem::path> user_settings_path();

// A fatal error before or after the window: the line on standard error, and on Windows, where a
// windows-subsystem program has no console to show it, also in a message box (unless
// VX_NO_MESSAGE_BOX is set, for unattended runs).
void report_reader_failure(std::string_view program, std::string_view message);

}  // namespace vx::platform
