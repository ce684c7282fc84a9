#include "backends/sdl/pictures_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace vx::platform {

namespace {

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

// The XDG_PICTURES_DIR line of a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures" (a path
// relative to $HOME, or absolute).
std::optional<std::filesystem::path> pictures_dir_from_user_dirs(const std::filesystem::path& file,
                                                                 const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') return std::nullopt;
        return std::filesystem::path(value);
    }
    return std::nullopt;
}

}  // namespace

PicturesEnvironment pictures_environment() {
    return {environment("XDG_PICTURES_DIR"), environment("XDG_CONFIG_HOME"), environment("HOME")};
}

std::filesystem::path screenshot_folder(const PicturesEnvironment& env) {
    constexpr const char* own_folder = "vortamellix44";
    if (env.xdg_pictures_dir && env.xdg_pictures_dir->front() == '/') {
        return std::filesystem::path(*env.xdg_pictures_dir) / own_folder;
    }
    if (!env.home) throw std::runtime_error("no pictures folder: neither XDG_PICTURES_DIR nor HOME is set");
    const std::filesystem::path config =
        env.xdg_config_home ? std::filesystem::path(*env.xdg_config_home) : std::filesystem::path(*env.home) / ".config";
    if (const auto pictures = pictures_dir_from_user_dirs(config / "user-dirs.dirs", *env.home)) {
        return *pictures / own_folder;
    }
    return std::filesystem::path(*env.home) / "Pictures" / own_folder;
}

}  // namespace vx::platform
