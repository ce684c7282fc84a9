// Where the window's screenshots go: $XDG_PICTURES_DIR/vortamellix44/. The pictures folder is the
// environment's XDG_PICTURES_DIR, else the one named in $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config/user-dirs.dirs, as xdg-user-dirs writes it), else ~/Pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vx::platform {

struct PicturesEnvironment {
    std::optional<std::string> xdg_pictures_dir;
    std::optional<std::string> xdg_config_home;
    std::optional<std::string> home;
};

PicturesEnvironment pictures_environment();

// Throws std::runtime_error when not even a home folder is known.
std::filesystem::path screenshot_folder(const PicturesEnvironment& environment);

// A file name of the folder that does not exist yet: vortamellix44-YYYYMMDD-HHMMSS.png, with -2, -3 ...
// before the suffix when that is taken (screenshot_path.cpp, the same on every system).
std::filesystem::path new_screenshot_path(const std::filesystem::path& folder, std::int64_t unix_time);

}  // namespace vx::platform
