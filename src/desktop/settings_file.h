// The reader's memory of last time's answers: a small text file the user may edit.
//
//   # comment
//   music = yes | no
//   sound-output = 0-9      the key of the sound output in the module player's set-up (0: no sound)
//   replay-rate = 1-9       the key of the replay rate
//   replay-style = 1-9      the key of the replay style
//   display = LABEL         the display choice by its name in the display set-up ("Window, 1280x960")
//   scaling = fit | whole   how the window shows the picture (--scaling, Alt+S)
//
// Any line may be left out; its question then has no remembered answer.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/start_answers.h"
#include "platform/window_settings.h"

namespace vx::platform {

struct Settings {
    std::optional<bool> music;
    std::optional<std::uint8_t> sound_output, replay_rate, replay_style;  // keys '0'..'9'
    std::optional<std::string> display;
    std::optional<PictureScaling> scaling;
    bool operator==(const Settings&) const = default;
};

// A settings file that cannot be read or understood; the message names the file and the line.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $XDG_CONFIG_HOME/vortamellix44/settings, or $HOME/.config/vortamellix44/settings when
// XDG_CONFIG_HOME is unset or empty (or not absolute, as the XDG rules say). None without either.
std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home);

Settings parse_settings(std::string_view text, const std::string& source);
std::string format_settings(const Settings& settings);

// Reads the file; a missing file gives empty settings. Throws SettingsError.
Settings load_settings(const std::filesystem::path& path);
// Writes through a temporary file in the same folder, made first if need be. Throws SettingsError.
void save_settings(const std::filesystem::path& path, const Settings& settings);

// The remembered answers for the start-up questions; the display by its place in `choices`.
StartAnswers::Keys remembered_keys(const Settings& settings, const std::vector<std::string>& choices);
// `settings` with the answers of this run put in.
Settings with_answers(Settings settings, const StartAnswers::Keys& answered, const std::vector<std::string>& choices);

}  // namespace vx::platform
