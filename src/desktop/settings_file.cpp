#include "desktop/settings_file.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace vx::platform {

namespace {

std::string trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::optional<std::size_t> choice_index_of(std::uint8_t key) {
    if (key >= '0' && key <= '9') return static_cast<std::size_t>(key - '0');
    if (key >= 'A' && key <= 'L') return static_cast<std::size_t>(key - 'A' + 10);
    if (key >= 'a' && key <= 'l') return static_cast<std::size_t>(key - 'a' + 10);
    return std::nullopt;
}

constexpr const char* header =
    "# VORTAMELLIX #44: the answers given at the last start; Enter at a question takes them.\n"
    "# One \"name = value\" a line, '#' starts a comment; leave a line out and its question has no\n"
    "# remembered answer.\n"
    "#   music          yes or no\n"
    "#   sound-output   the key of the sound output in the module player's set-up (0: no sound)\n"
    "#   replay-rate    the key of the replay rate\n"
    "#   replay-style   the key of the replay style\n"
    "#   display        the display choice by its name, as the display set-up lists it\n"
    "#   scaling        fit (the picture fills the window) or whole (whole-number scales only)\n";

}  // namespace

std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home) {
    std::filesystem::path base;
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') base = xdg_config_home;
    else if (home != nullptr && home[0] != '\0') base = std::filesystem::path(home) / ".config";
    else return std::nullopt;
    return base / "vortamellix44" / "settings";
}

Settings parse_settings(std::string_view text, const std::string& source) {
    Settings settings;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        auto fail = [&](const std::string& why) {
            return SettingsError(source + ":" + std::to_string(number) + ": " + why);
        };
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::string content = trimmed(line);
        if (content.empty()) continue;
        const std::size_t eq = content.find('=');
        if (eq == std::string::npos) throw fail("not a \"name = value\" line");
        const std::string name = trimmed(std::string_view(content).substr(0, eq));
        const std::string value = trimmed(std::string_view(content).substr(eq + 1));
        auto digit = [&](std::optional<std::uint8_t>& into) {
            if (value.size() != 1 || !std::isdigit(static_cast<unsigned char>(value[0]))) {
                throw fail(name + " takes one digit: " + value);
            }
            into = static_cast<std::uint8_t>(value[0]);
        };
        if (name == "music") {
            if (value == "yes") settings.music = true;
            else if (value == "no") settings.music = false;
            else throw fail("music is yes or no: " + value);
        } else if (name == "sound-output") {
            digit(settings.sound_output);
        } else if (name == "replay-rate") {
            digit(settings.replay_rate);
        } else if (name == "replay-style") {
            digit(settings.replay_style);
        } else if (name == "display") {
            if (value.empty()) throw fail("display needs the name of a display choice");
            settings.display = value;
        } else if (name == "scaling") {
            if (value == "fit") settings.scaling = PictureScaling::fit;
            else if (value == "whole") settings.scaling = PictureScaling::whole_number;
            else throw fail("scaling is fit or whole: " + value);
        } else {
            throw fail("unknown name: " + name);
        }
    }
    return settings;
}

std::string format_settings(const Settings& settings) {
    std::string out = header;
    if (settings.music) out += std::string("music = ") + (*settings.music ? "yes" : "no") + "\n";
    auto digit = [&](const char* name, const std::optional<std::uint8_t>& key) {
        if (key) out += std::string(name) + " = " + static_cast<char>(*key) + "\n";
    };
    digit("sound-output", settings.sound_output);
    digit("replay-rate", settings.replay_rate);
    digit("replay-style", settings.replay_style);
    if (settings.display) out += "display = " + *settings.display + "\n";
    if (settings.scaling) out += std::string("scaling = ") + (*settings.scaling == PictureScaling::fit ? "fit" : "whole") + "\n";
    return out;
}

Settings load_settings(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        throw SettingsError(path.string() + ": not a plain file");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return {};
        throw SettingsError(path.string() + ": cannot be read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw SettingsError(path.string() + ": cannot be read");
    return parse_settings(text.str(), path.string());
}

void save_settings(const std::filesystem::path& path, const Settings& settings) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw SettingsError(path.parent_path().string() + ": cannot be made: " + error.message());
    const std::filesystem::path temporary = path.string() + ".new-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << format_settings(settings);
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw SettingsError(path.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw SettingsError(path.string() + ": cannot be written: " + error.message());
    }
}

StartAnswers::Keys remembered_keys(const Settings& settings, const std::vector<std::string>& choices) {
    StartAnswers::Keys keys{};
    if (settings.music) keys[index_of(Question::music)] = *settings.music ? 'i' : 'n';
    keys[index_of(Question::sound_output)] = settings.sound_output;
    keys[index_of(Question::replay_rate)] = settings.replay_rate;
    keys[index_of(Question::replay_style)] = settings.replay_style;
    if (settings.display) {
        for (std::size_t i = 0; i < choices.size() && i < 22; ++i) {
            if (choices[i] == *settings.display) {
                keys[index_of(Question::display_choice)] = static_cast<std::uint8_t>(i < 10 ? '0' + i : 'A' + (i - 10));
            }
        }
    }
    return keys;
}

Settings with_answers(Settings settings, const StartAnswers::Keys& answered, const std::vector<std::string>& choices) {
    if (const auto key = answered[index_of(Question::music)]) {
        if (*key == 'i' || *key == 'I') settings.music = true;
        if (*key == 'n' || *key == 'N') settings.music = false;
    }
    auto digit = [&](Question q, std::optional<std::uint8_t>& into) {
        if (const auto key = answered[index_of(q)]; key && std::isdigit(*key)) into = *key;
    };
    digit(Question::sound_output, settings.sound_output);
    digit(Question::replay_rate, settings.replay_rate);
    digit(Question::replay_style, settings.replay_style);
    if (const auto key = answered[index_of(Question::display_choice)]) {
        if (const auto index = choice_index_of(*key); index && *index < choices.size()) settings.display = choices[*index];
    }
    return settings;
}

}  // namespace vx::platform
