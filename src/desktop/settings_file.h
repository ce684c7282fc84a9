// The reader's memory of last time's answers: a small text file the user may edit.
//
//   # comment
//   music = yes | no
//   sound-output = 0-9      the key of the sound output in the module player's set-up (0: no sound)
//   replay-rate = 1-9       the key of the replay rate
//   replay-style = 1-9      the key of the replay style
//   display = LABEL         the display choice by its name in the display set-up ("Window, 1280x960")
//   window = WxH            the window size --window asked for, with that display choice
//   scaling = fit | whole   how the window shows the picture (--scaling, Alt+S)
//
// Any line may be left out; its question then has no remembered answer. A line of another name is
// left alone (and said); a rewrite changes only the values and keeps every other line.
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
    std::optional<Size> window;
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

// No settings file is larger; a larger one is refused unread.
inline constexpr std::size_t largest_settings_file = 64 * 1024;

// A line of a name this program does not know adds a message to `warnings` (when given).
Settings parse_settings(std::string_view text, const std::string& source, std::vector<std::string>* warnings = nullptr);
// A new file: the explaining header, then the values.
std::string format_settings(const Settings& settings);
// `old_text` with the values of `settings` put in: each value on the line that held it (its comment
// kept), a value no longer set taken out, a new one appended; every other line as it was.
std::string updated_settings(std::string_view old_text, const Settings& settings);

// Reads the file; a missing file gives empty settings. Throws SettingsError.
Settings load_settings(const std::filesystem::path& path, std::vector<std::string>* warnings = nullptr);
// Rewrites the file (the one its symbolic links lead to) through a temporary file beside it, with the
// old file's permissions, made first if need be. Throws SettingsError.
void save_settings(const std::filesystem::path& path, const Settings& settings);

// The remembered answers for the start-up questions; the display by its place in `choices`.
StartAnswers::Keys remembered_keys(const Settings& settings, const std::vector<std::string>& choices);
// `settings` with the answers of this run put in; `window_asked` the size --window asked for.
Settings with_answers(Settings settings, const StartAnswers::Keys& answered, const std::vector<std::string>& choices,
                      std::optional<Size> window_asked = std::nullopt);

}  // namespace vx::platform
